// Start-up failures reach the player: copies of the program in folders of their own, one
// beside no data at all and one beside the game's data with a data file damaged, must each
// show a message box on the screen and end, once the box is closed, with the status of their
// failure (1 for a start-up that cannot begin, 2 for a missing data file, which the loading
// thread finds and the main thread shows).

#include "display/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

namespace
{

using namespace std::chrono_literals;
using namespace programtest;
namespace fs = std::filesystem;

// A folder of its own for a copy of the program, in the build's tests folder.
class ProgramCopy
{
public:
    explicit ProgramCopy(const std::string& name) : folder_(fs::path(ZOR_BINARY_DIR) / "tests" / name)
    {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        const fs::path program = fs::path(ZOR_BINARY_DIR) / "solitaire";
        std::error_code error;
        fs::create_hard_link(program, Executable(), error);
        if (error)
            fs::copy_file(program, Executable());
    }
    ~ProgramCopy()
    {
        std::error_code error;
        fs::remove_all(folder_, error);
    }
    ProgramCopy(const ProgramCopy&) = delete;
    ProgramCopy& operator=(const ProgramCopy&) = delete;

    std::string Executable() const { return (folder_ / "solitaire").string(); }
    fs::path Resources() const { return folder_ / "Resources"; }

    // The game's data as links to the build's files, one of them replaced by the given text.
    void LinkResourcesReplacing(const std::string& relative, const std::string& text) const
    {
        const fs::path from = ZOR_RESOURCES_DIR;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from))
        {
            const fs::path to = Resources() / fs::relative(entry.path(), from);
            if (entry.is_directory())
                fs::create_directories(to);
            else
                fs::create_symlink(entry.path(), to);
        }
        fs::remove(Resources() / relative);
        std::ofstream(Resources() / relative) << text;
    }

private:
    fs::path folder_;
};

// The message box with the given caption once it shows; empty when none appeared first. The
// box names itself in UTF-8 only, which xdotool's search does not read, so the window tree is.
std::string WaitForMessageBox(Program& program, const std::string& caption)
{
    for (int i = 0; i < 300 && program.StillRunning(); ++i)
    {
        const std::string line = Output("xwininfo -root -tree 2>/dev/null | grep -F '\"" + caption + "\": ('");
        const std::size_t id = line.find("0x");
        if (id != std::string::npos)
            return line.substr(id, line.find(' ', id) - id);
        std::this_thread::sleep_for(100ms);
    }
    return {};
}

// Closes the message box by its keyboard answer and waits for the program to end.
int CloseAndWait(Program& program, const std::string& box)
{
    Output("xdotool windowfocus --sync " + box + " 2>/dev/null; xdotool key --clearmodifiers Return");
    for (int i = 0; i < 100 && program.StillRunning(); ++i)
        std::this_thread::sleep_for(100ms);
    return program.Terminate().status;
}

class StartUpMessages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        home = fs::path(ZOR_BINARY_DIR) / "tests" / "start_up_messages_home";
        fs::remove_all(home);
        fs::create_directories(home);
    }
    void TearDown() override
    {
        std::error_code error;
        fs::remove_all(home, error);
    }

    // The copy, with message boxes shown (not only written to standard error).
    Program Start(const ProgramCopy& copy, const std::string& errors) const
    {
        return Program({"HOME=" + home.string(), "XDG_DATA_HOME=" + (home / "data").string(), "ZOR_MESSAGEBOX=",
                        "ALSOFT_DRIVERS=null"},
                       errors, {}, copy.Executable());
    }

    fs::path home;
};

TEST_F(StartUpMessages, NoDataFolderIsShownWithItsPathAndEndsWithStatus1)
{
    const ProgramCopy copy("start_up_without_data");
    const std::string errors = ErrorFile("start_up_without_data");
    Program program = Start(copy, errors);
    ASSERT_TRUE(program.Started());
    const std::string box = WaitForMessageBox(program, "Error");
    ASSERT_FALSE(box.empty()) << "no message box appeared\n" << ReadFile(errors);
    EXPECT_EQ(CloseAndWait(program, box), 1) << ReadFile(errors);
    EXPECT_NE(ReadFile(errors).find("\"" + copy.Resources().string() + "/\" is missing"), std::string::npos)
        << ReadFile(errors);
    EXPECT_FALSE(fs::exists(copy.Resources())) << "no empty data folder is made";
}

TEST_F(StartUpMessages, ADamagedDataFileFoundWhileLoadingIsShownAndEndsWithStatus2)
{
    const ProgramCopy copy("start_up_damaged_data");
    copy.LinkResourcesReplacing("data/share/main/other/sound.xml", "<sound><group name=\"music\">");
    const std::string errors = ErrorFile("start_up_damaged_data");
    Program program = Start(copy, errors);
    ASSERT_TRUE(program.Started());
    const std::string box = WaitForMessageBox(program, "data/share/main/other sound.xml");
    ASSERT_FALSE(box.empty()) << "no message box appeared\n" << ReadFile(errors);
    EXPECT_EQ(CloseAndWait(program, box), 2) << ReadFile(errors);
    EXPECT_NE(ReadFile(errors).find("sound.xml"), std::string::npos) << ReadFile(errors);
}

} // namespace
