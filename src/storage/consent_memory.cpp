/*
 * Writes the consent answer to a file, and step repeats that write while it fails. remembered
 * tests just the opening word, so either answer counts.
 */
#include "storage/consent_memory.h"

#include "storage/storage.h"

namespace qv {

bool consent_memory::remembered() const {
    auto text = disk_.read(file);
    return text && text->rfind("answered", 0) == 0;
}

void consent_memory::answered(bool accepted) {
    answer_ = accepted ? "answered=accept\n" : "answered=decline\n";
    steps_ = 0;
    disk_.write_atomic(file, answer_);
}

void consent_memory::step() {
    // Until answered runs, answer_ is empty and steps are not counted.
    if (answer_.empty() || ++steps_ % retry_steps != 0) return;
    if (disk_.write_failing(file)) disk_.write_atomic(file, answer_);
}

}  // namespace qv
