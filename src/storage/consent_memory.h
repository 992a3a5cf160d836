// The player's answer to the consent form, kept on the device as a real consent service keeps
// it, so the form is shown once and not at every start. An answer that could not be written is
// written again later, while the game runs. Not provided: the form itself (ads_service).
#pragma once

#include <string>

namespace qv {

class storage;

class consent_memory {
  public:
    static constexpr const char* file = "consent.ini";
    // How often an answer that could not be written is tried again, in steps.
    static constexpr long long retry_steps = 600;

    explicit consent_memory(storage& disk) : disk_(disk) {}
    // True when an earlier start wrote an answer.
    bool remembered() const;
    void answered(bool accepted);
    // Once a step: tries the write again while it fails.
    void step();

  private:
    storage& disk_;
    std::string answer_;
    long long steps_ = 0;
};

}  // namespace qv
