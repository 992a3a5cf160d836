// Export Save and Import Save through the real program: a line exported from one save folder,
// pasted into the game on another, replaces that save only after a double tap; a line that does
// not check changes nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "program_runner.h"
#include "state/temp_folder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test_support::read_text;
using test_support::temp_folder;
using test_support::write_text;

test::run_result run_settings(const fs::path& dir, const std::string& script_text,
                              const fs::path& script) {
    write_text(script, script_text);
    return test::run_program("--headless --room rm_menu_settings --steps 200 --dump --save-dir " +
                                 dir.string() + " --script " + script.string(),
                             true);
}

TEST(SaveTransfer, AnExportedLineReplacesAnotherSaveOnlyAfterADoubleTap) {
    temp_folder folder;
    const fs::path from = folder.path() / "from", to = folder.path() / "to";
    fs::create_directories(from);
    fs::create_directories(to);
    write_text(from / "savegame.ini", "[save1]\ngems=245\nbest_stage=8\ntotal_runs=2\nhp=73.5\n");
    write_text(to / "savegame.ini", "[save1]\ngems=5\n");

    auto r = run_settings(from, "30 tap @btn_export_save\n", folder.path() / "export.txt");
    ASSERT_EQ(r.status, 0) << r.out;
    std::string line = read_text(from / "savegame.export.txt");
    ASSERT_TRUE(line.starts_with("QVSAVE-1.06-")) << line;
    line.pop_back();  // the newline

    // An empty clipboard: the dialog asks for the line. The first tap after the dialog only
    // shows what the line holds.
    const std::string paste = "30 tap @btn_import_save\n40 text \"" + line + "\"\n";
    r = run_settings(to, paste + "60 tap @btn_import_save\n", folder.path() / "look.txt");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("gems=5\n"), std::string::npos);
    EXPECT_NE(read_text(to / "savegame.ini").find("gems=5\n"), std::string::npos);

    r = run_settings(to, paste + "60 dbltap @btn_import_save\n", folder.path() / "take.txt");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto dump = test::parse_dump(r.out);
    EXPECT_EQ(dump.at("gems"), "245");
    EXPECT_EQ(dump.at("best_stage"), "8");
    EXPECT_EQ(dump.at("hp"), "73.5");
    EXPECT_NE(read_text(to / "savegame.ini").find("gems=245\n"), std::string::npos);
}

TEST(SaveTransfer, ALineThatDoesNotCheckChangesNothing) {
    temp_folder folder;
    write_text(folder.path() / "savegame.ini", "[save1]\ngems=5\n");
    const std::string bad = "QVSAVE-1.06-eqbrdqarfdq-0badc0de";
    auto r = run_settings(
        folder.path(),
        "30 tap @btn_import_save\n40 text \"" + bad + "\"\n60 dbltap @btn_import_save\n",
        folder.path() / "bad.txt");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("gems=5\n"), std::string::npos);
    EXPECT_NE(read_text(folder.path() / "savegame.ini").find("gems=5\n"), std::string::npos);
}

}  // namespace
}  // namespace qv
