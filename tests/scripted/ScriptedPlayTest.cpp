#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ScratchDirectory.h"
#include "ScriptLine.h"
#include "ScriptRunner.h"
#include "ScriptedPlay.h"

namespace {

using ::testing::AllOf;
using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using Result = ScriptedPlay::Result;

class ScriptedPlayTest : public ::testing::Test {
 protected:
  // Runs the lines in order; each one must succeed.
  void Play(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      ASSERT_EQ(play.Execute(line), Result::Ok) << line << "\n" << transcript.str();
    }
  }
  // The transcript since the last call.
  std::string Take() {
    std::string text = transcript.str();
    transcript.str({});
    return text;
  }
  // The line that the command ended its output with.
  std::string LastLine() const {
    std::string text = transcript.str();
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text.substr(text.rfind('\n') + 1);
  }
  void StartLevel() { Play({"start", "run 2.3", "tap StartLevelMenuButton", "run 2.3"}); }

  ScratchDirectory folder;
  std::ostringstream transcript;
  ScriptedPlay play{transcript, {.dataDirectory = folder.Path()}};
};

struct BadLine {
  const char* line;
  const char* error;  // a part of the error text
};

// Lines that fail before the game starts.
const BadLine SETUPLINES[]{
    {"jump", "unknown command jump"},
    {"seed abc", "seed needs a whole number"},
    {"seed -1", "seed needs a whole number"},
    {"seed 1 2", "expected seed N"},
    {"system-language Klingon", "unknown system language Klingon"},
    {"clock 2026-13-01 12:00:00", "clock needs a date-time"},
    {"clock 2026-02-29 12:00:00", "clock needs a date-time"},
    {"clock 2026-01-01 24:00:00", "clock needs a date-time"},
    {"clock 2026-1-1 12:00:00", "clock needs a date-time"},
    {"clock 2026-01-01", "expected clock"},
    {"store int \"Saved hearts\" 2147483648", "32-bit whole number"},
    {"store int \"Saved hearts\" five", "32-bit whole number"},
    {"store bool \"Sound\" 1", "expected store int"},
    {"store string \"Sound\"", "expected store int"},
    {"store string \"Sound", "a quote is not closed"},
    {"store string So\"und\" on", "a quote inside a word"},
    {"store string \"Sound\"on", "text right after a closing quote"},
    {"start now", "expected start"},
    {"run 1", "run needs a running game"},
    {"tap StartLevelMenuButton", "tap needs a running game"},
    {"print board", "print needs a running game"},
    {"ad watch", "ad needs a running game"},
    {"quit", "quit needs a running game"},
    {"restart", "restart needs a game started before"},
};

// Lines that fail once the game runs.
const BadLine GAMELINES[]{
    {"start", "already running"},
    {"seed 3", "seed must come before start"},
    {"system-language German", "system-language must come before start"},
    {"clock 2026-01-01 12:00:00", "clock must come before start"},
    {"store int \"Saved hearts\" 1", "store must come before start"},
    {"run -1", "run needs seconds"},
    {"run soon", "run needs seconds"},
    {"run 1e3", "run needs seconds"},
    {"run 86401", "run needs seconds"},
    {"run nan", "run needs seconds"},
    {"away -5", "away needs minutes"},
    {"away", "expected away M"},
    {"focus sideways", "expected focus lost or focus gained"},
    {"tap", "tap needs a target"},
    {"tap Nothing", "unknown target Nothing"},
    {"tap KeyboardKey", "unknown target KeyboardKey"},
    {"tap StartLevelMenuButton x", "needs an index"},
    {"tap PlusHeartButton 9", "no PlusHeartButton 9: the scene has 2"},
    {"tap cell x", "cell needs a board position"},
    {"tap cell 99", "the board has no cell 99"},
    {"tap cell", "cell needs one word after it"},
    {"tap key QQ", "key needs one letter"},
    {"tap key Ж", "the keyboard has no key Ж"},
    {"tap LanguageButton French", "LanguageButton needs Russian or English"},
    {"tap ThemeCard Sports", "ThemeCard needs Countries, Animals or Food"},
    {"print everything", "unknown print subject everything"},
    {"print", "expected print SUBJECT"},
    {"ads maybe", "expected ads fill"},
    {"ad watch", "no rewarded video on screen"},
    {"ad close", "no rewarded video on screen"},
    {"ad dismiss", "no interstitial on screen"},
    {"ad skip", "expected ad watch"},
};

TEST_F(ScriptedPlayTest, MalformedAndMisplacedLinesAreErrorsThatChangeNothing) {
  for (const BadLine& bad : SETUPLINES) {
    EXPECT_EQ(play.Execute(bad.line), Result::Error) << bad.line;
    EXPECT_THAT(LastLine(), AllOf(StartsWith("error: "), HasSubstr(bad.error))) << bad.line;
    Take();
  }
  EXPECT_FALSE(play.IsRunning());
  Play({"start"});
  for (const BadLine& bad : GAMELINES) {
    EXPECT_EQ(play.Execute(bad.line), Result::Error) << bad.line;
    EXPECT_THAT(LastLine(), AllOf(StartsWith("error: "), HasSubstr(bad.error))) << bad.line;
    Take();
  }
  // None of them moved the game on: the loading screen is still up and nothing was stored late.
  Play({"print screens", "print hearts"});
  EXPECT_THAT(Take(), HasSubstr("screens: loading\nok\n> print hearts\nhearts: 5 minutes: 0\n"));
}

TEST_F(ScriptedPlayTest, EachCommandIsEchoedWithoutItsCommentAndEndsWithOk) {
  EXPECT_EQ(play.Execute(""), Result::Blank);
  EXPECT_EQ(play.Execute("   # only a comment"), Result::Blank);
  EXPECT_EQ(Take(), "");
  Play({"  seed 7   # the numbers of the letters", "start"});
  EXPECT_EQ(Take(), "> seed 7\nok\n> start\nlog: Focus\nok\n");
}

TEST_F(ScriptedPlayTest, LogLinesAndEventsComeInTheOrderTheGameWritesThem) {
  Play({"store int \"Tutorial step\" 7"});
  StartLevel();
  Take();
  Play({"tap HintButton", "tap RevealLetterAdButton", "ad watch"});
  const std::string text = Take();
  const auto finished = text.find("log: [Bellhop] [Callback] OnRewardedVideoFinished");
  const auto reveal = text.find("event: Reveal letter from advert,Countrieslevel 1");
  const auto hint = text.find("event: Hint from advert");
  const auto closed =
      text.find("log: [Bellhop] [Callback] OnRewardedVideoClosed(bool finished:True)");
  ASSERT_NE(closed, std::string::npos) << text;
  EXPECT_LT(finished, reveal);
  EXPECT_LT(reveal, hint);
  EXPECT_LT(hint, closed);
}

TEST_F(ScriptedPlayTest, ATapGoesThroughHitTestingSoAPopUpCoversWhatLiesUnderIt) {
  Play({"store int \"Tutorial step\" 7"});
  StartLevel();
  Play({"tap HintButton", "tap cell 0", "print board"});
  EXPECT_THAT(Take(), ContainsRegex("board 0: [0-9]+\\? "));
  Play({"tap CloseHintScreenButton", "tap cell 0", "print board"});
  EXPECT_THAT(Take(), ContainsRegex("board 0: [0-9]+! "));
}

TEST_F(ScriptedPlayTest, RestartKeepsTheStoreAndTheClockAndWritesPresetsOnlyOnce) {
  Play({"store int \"Saved hearts\" 3", "store int \"Tutorial step\" 7",
        "clock 2026-03-01 08:00:00"});
  StartLevel();
  // Three wrong letters on cell 0 (B): the level is lost and a heart goes.
  Play({"tap cell 0", "tap key Q", "tap key X", "tap key J", "print hearts"});
  EXPECT_THAT(Take(), HasSubstr("hearts: 2 minutes: 0"));
  Play({"restart", "print hearts", "print store"});
  const std::string text = Take();
  EXPECT_THAT(text, HasSubstr("log: Focus out"));
  EXPECT_THAT(text, HasSubstr("hearts: 2 minutes: 0"));
  EXPECT_THAT(text, HasSubstr("store: \"Tutorial step\" = 7"));
  EXPECT_THAT(text, Not(HasSubstr("Leave without tutorial complete")));
  // The restarted game runs on the same wall clock: its events carry the script's date.
  Play({"run 2.3", "tap StartLevelMenuButton", "away 60", "print hearts"});
  EXPECT_THAT(Take(), HasSubstr("hearts: 3 minutes: 0"));
  std::ifstream events(folder.Path() / GameSession::EVENTSFILE);
  std::string line;
  std::string last;
  while (std::getline(events, line)) last = line;
  EXPECT_THAT(last, StartsWith(R"({"time":"2026-03-01T08:00:0)"));
  EXPECT_THAT(last, HasSubstr("StartCountrieslevel 1"));
}

TEST_F(ScriptedPlayTest, TheDataFolderHoldsTheStoreTheLogAndTheEvents) {
  Play({"start", "run 2.3", "tap StartLevelMenuButton", "quit"});
  std::ifstream events(folder.Path() / GameSession::EVENTSFILE);
  std::string line;
  std::getline(events, line);
  EXPECT_EQ(line, R"({"time":"2026-01-01T12:00:02","event":"StartCountrieslevel 1"})");
  std::ifstream log(folder.Path() / GameSession::LOGFILE);
  std::getline(log, line);
  EXPECT_EQ(line, "Focus");
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / GameSession::STOREFILE));
}

TEST(ScriptRunnerTest, AScriptStopsAtItsFirstErrorAndStandardInputGoesOn) {
  const std::string script = "start\nrun x\nprint tutorial\njump\n";
  for (const auto onError : {ScriptRunner::OnError::Stop, ScriptRunner::OnError::GoOn}) {
    ScratchDirectory folder;
    std::ostringstream transcript;
    std::istringstream commands(script);
    ScriptedPlay play(transcript, {.dataDirectory = folder.Path()});
    const int status = ScriptRunner::Run(commands, play, onError);
    const std::string text = transcript.str();
    if (onError == ScriptRunner::OnError::Stop) {
      EXPECT_EQ(status, ScriptRunner::SCRIPTERROR);
      // Nothing after the failed command, not even the game's teardown.
      EXPECT_TRUE(text.ends_with("> run x\nerror: run needs seconds from 0 to 86400, not x\n"))
          << text;
    } else {
      EXPECT_EQ(status, 0);
      EXPECT_THAT(text, HasSubstr("> print tutorial\ntutorial: step 1\nok\n"));
      EXPECT_THAT(text, HasSubstr("> jump\nerror: unknown command jump\n"));
      EXPECT_TRUE(
          text.ends_with("> quit (end of script)\nlog: Focus out\n"
                         "event: Leave without tutorial complete\nok\n"))
          << text;
    }
  }
}

TEST(ScriptLineTest, QuotesKeepBlanksEscapesAndHashes) {
  const ScriptLine line = ScriptLine::Parse(R"(  store string "a \"b\" # c" "" x\y  # note)");
  EXPECT_EQ(line.error, "");
  EXPECT_EQ(line.text, R"(store string "a \"b\" # c" "" x\y)");
  EXPECT_EQ(line.words,
            (std::vector<std::string>{"store", "string", R"(a "b" # c)", "", R"(x\y)"}));
  EXPECT_EQ(ScriptLine::Quote(R"(a "b" \ c)"), R"("a \"b\" \\ c")");
}

TEST(ScratchDirectoryTest, TheFolderGoesWithEverythingInIt) {
  std::filesystem::path path;
  {
    ScratchDirectory folder;
    path = folder.Path();
    ASSERT_TRUE(std::filesystem::is_directory(path));
    std::ofstream(path / "file") << "x";
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
