// The real program in scripted play, killed with SIGKILL at random moments while it wins levels,
// loses hearts and switches settings, and started again on the same data folder each time.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "DateTimeBinary.h"
#include "GameTypes.h"
#include "KeyValueStore.h"
#include "Log.h"
#include "SqliteStore.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Stored values as `print store` shows them: the key, then the number or the quoted text.
using Snapshot = std::map<std::string, std::string>;

constexpr std::string_view STOREPREFIX = "store: \"";
const std::set<std::string> HEARTKEYS{"Saved hearts", "Saved date minutes", "Saved date time"};

// The game as a child process, fed one command at a time through a pipe.
class Player {
 public:
  Player(const fs::path& program, const fs::path& data) {
    int input[2];
    int output[2];
    if (pipe(input) != 0 || pipe(output) != 0) return;
    _pid = fork();
    if (_pid == 0) {
      dup2(input[0], STDIN_FILENO);
      dup2(output[1], STDOUT_FILENO);
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDERR_FILENO);
      for (const int fd : {input[0], input[1], output[0], output[1], quiet}) close(fd);
      execl(program.c_str(), program.c_str(), "--script", "-", "--data-dir", data.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(input[0]);
    close(output[1]);
    _input = input[1];
    _output = fdopen(output[0], "r");
  }
  ~Player() { Kill(); }
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  void Send(const std::string& command) const {
    const std::string line = command + "\n";
    if (write(_input, line.data(), line.size()) < 0) return;
  }
  // The lines up to the answer, `ok` or `error: ...`; nothing when the program ended.
  std::optional<std::vector<std::string>> Answer() const {
    std::vector<std::string> lines;
    char* buffer = nullptr;
    std::size_t size = 0;
    while (_output != nullptr && getline(&buffer, &size, _output) > 0) {
      std::string line(buffer);
      if (!line.empty() && line.back() == '\n') line.pop_back();
      lines.push_back(line);
      if (line == "ok" || line.rfind("error: ", 0) == 0) {
        std::free(buffer);
        return lines;
      }
    }
    std::free(buffer);
    return std::nullopt;
  }
  void Kill() {
    if (_pid > 0) {
      kill(_pid, SIGKILL);
      waitpid(_pid, nullptr, 0);
      _pid = -1;
    }
    if (_output != nullptr) fclose(_output);
    if (_input >= 0) close(_input);
    _output = nullptr;
    _input = -1;
  }

 private:
  pid_t _pid = -1;
  int _input = -1;
  FILE* _output = nullptr;
};

// The words of a board or solution line after its "name N: ".
std::vector<std::string> Tokens(const std::string& line) {
  std::istringstream words(line.substr(line.find(": ") + 2));
  std::vector<std::string> tokens;
  for (std::string word; words >> word;) tokens.push_back(word);
  return tokens;
}

// One cell to fill: its position and its letter.
struct Cell {
  int position;
  std::string letter;
};

class KillTest : public testing::Test {
 protected:
  void SetUp() override {
    signal(SIGPIPE, SIG_IGN);
    const char* seed = std::getenv("CRYPTOPHRASE_KILL_SEED");
    _seed = seed ? std::strtoul(seed, nullptr, 10) : 1;
    _random.seed(_seed);
    const char* runs = std::getenv("CRYPTOPHRASE_KILL_RUNS");
    _runs = runs ? std::atoi(runs) : CRYPTOPHRASE_KILL_RUNS;
    for (const char* theme : {"Countries", "Animals", "Food"}) {
      std::ifstream file(fs::path(CRYPTOPHRASE_CONTENT_DIR) / "Themes" /
                         (theme + std::string(".json")));
      _lastLevels[std::string("CardLevel") + theme] = nlohmann::json::parse(file)["maxLevel"];
    }
  }

  int Uniform(int low, int high) { return std::uniform_int_distribution(low, high)(_random); }

  // Sends a command and waits for its answer, unless this is the moment of the kill: then the
  // program is killed idle, or with the command sent and running for a moment.
  std::vector<std::string> Step(const std::string& command) {
    if (_killed) return {};
    // The store is printed after every change, so that a kill finds it known: the kill comes at
    // a command of play.
    if (command != "print store" && ++_steps == _killAt) {
      _killed = true;
      _inFlight.clear();
      if (_killRunning) {
        _player->Send(command);
        std::this_thread::sleep_for(std::chrono::microseconds(Uniform(0, 3000)));
        _inFlight = command;
      }
      _player->Kill();
      return {};
    }
    _player->Send(command);
    const auto answer = _player->Answer();
    if (!answer) {
      ADD_FAILURE() << "the program ended at " << command;
      _killed = true;
      return {};
    }
    if (command.rfind("print", 0) != 0) PrintStore();
    return *answer;
  }

  // What the game has stored once its last command was answered.
  void PrintStore() {
    const auto lines = Step("print store");
    if (lines.empty() || lines.back() != "ok") return;
    _confirmed.clear();
    for (const std::string& line : lines) {
      if (line.rfind(STOREPREFIX, 0) != 0) continue;
      const auto end = line.find("\" = ", STOREPREFIX.size());
      _confirmed[line.substr(STOREPREFIX.size(), end - STOREPREFIX.size())] = line.substr(end + 4);
    }
  }

  std::string Language() const {
    const auto found = _confirmed.find("Language");
    return found == _confirmed.end() ? "\"English\"" : found->second;
  }

  // The open cells with their letters, read from the board and its solution.
  std::vector<Cell> OpenCells() {
    const auto board = Step("print board");
    const auto solution = Step("print solution");
    std::vector<Cell> cells;
    std::vector<std::string> boardLines;
    std::vector<std::string> solutionLines;
    for (const auto& line : board) {
      if (line.rfind("board ", 0) == 0) boardLines.push_back(line);
    }
    for (const auto& line : solution) {
      if (line.rfind("solution ", 0) == 0) solutionLines.push_back(line);
    }
    for (std::size_t row = 0; row < boardLines.size() && row < solutionLines.size(); ++row) {
      const auto shown = Tokens(boardLines[row]);
      const auto letters = Tokens(solutionLines[row]);
      for (std::size_t i = 0; i < shown.size() && i < letters.size(); ++i) {
        if (shown[i].back() == '?') cells.push_back({static_cast<int>(row * 11 + i), letters[i]});
      }
    }
    return cells;
  }

  void Settings() {
    Step("tap SettingsButton");
    Step("run 0.5");
    if (Uniform(0, 1) == 0) {
      Step("tap AudioButton");
    } else {
      Step(Language() == "\"English\"" ? "tap LanguageButton Russian"
                                       : "tap LanguageButton English");
    }
    Step("tap CloseSettingsScreen");
    Step("run 0.5");
  }

  void ChangeTheme() {
    static const char* THEMES[] = {"Countries", "Animals", "Food"};
    Step("tap OpenThemeScreenButton");
    Step("run 0.5");
    Step(std::string("tap ThemeCard ") + THEMES[Uniform(0, 2)]);
    Step("run 0.5");
  }

  // A level won, or lost at three wrong letters, and back to the menu.
  void PlayLevel() {
    Step("tap StartLevelMenuButton");
    Step("run 2.3");
    const auto screens = Step("print screens");
    if (std::none_of(screens.begin(), screens.end(), [](const std::string& line) {
          return line.rfind("screens:", 0) == 0 && line.find(" game") != std::string::npos;
        })) {
      return;
    }
    const std::vector<Cell> cells = OpenCells();
    if (cells.empty()) return;
    const bool win = Uniform(0, 2) > 0;
    if (win) {
      for (const Cell& cell : cells) {
        Step("tap cell " + std::to_string(cell.position));
        Step("tap key " + cell.letter);
      }
    } else {
      std::set<std::string> used;
      for (const Cell& cell : cells) used.insert(cell.letter);
      const std::vector<std::string> alphabet =
          Language() == "\"English\""
              ? std::vector<std::string>{"J", "Q", "X", "Z", "V", "K", "W", "Y"}
              : std::vector<std::string>{"Ж", "Щ", "Ъ", "Э", "Ю", "Ф", "Ц", "Ш"};
      Step("tap cell " + std::to_string(cells.front().position));
      int wrong = 0;
      for (const std::string& letter : alphabet) {
        if (used.count(letter) == 0 && wrong++ < 3) Step("tap key " + letter);
      }
    }
    Step("run 0.5");
    Step(win ? "tap MenuButtonWinScreen" : "tap MenuButtonLoseScreen");
    Step("run 2.3");
  }

  void OneRun(const fs::path& program, const fs::path& data, bool first) {
    Player player(program, data);
    _player = &player;
    _killed = false;
    _steps = 0;
    _killAt = Uniform(1, 120);
    _killRunning = Uniform(0, 1) == 0;
    if (first) Step("store int \"Tutorial step\" 7");
    // Each start some minutes after the last one, as a player comes back.
    const std::string now =
        platform::FormatIsoDateTime(platform::TicksFromCivil({2026, 1, 1, 12, 0, 0}) +
                                    _runsDone++ * 7 * platform::TICKSPERMINUTE);
    Step("clock " + now.substr(0, 10) + " " + now.substr(11));
    Step("start");
    Step("run 2.3");
    while (!_killed) {
      switch (Uniform(0, 5)) {
        case 0:
          Settings();
          break;
        case 1:
          ChangeTheme();
          break;
        case 2:
          Step("away " + std::to_string(Uniform(0, 150)));
          break;
        default:
          PlayLevel();
          break;
      }
    }
    _player = nullptr;
  }

  // The keys the command that was running at the kill may have changed: any command lets frames
  // or focus changes pass, which may settle the hearts.
  std::set<std::string> MayChange() const {
    if (_inFlight.empty() || _inFlight.rfind("print", 0) == 0) return {};
    std::set<std::string> keys = HEARTKEYS;
    const std::pair<const char*, std::vector<std::string>> effects[] = {
        {"tap AudioButton", {"Sound"}},
        {"tap LanguageButton", {"Language"}},
        {"tap ThemeCard", {"Theme"}},
        {"tap key", {"CardLevelCountries", "CardLevelAnimals", "CardLevelFood"}},
    };
    for (const auto& [command, changed] : effects) {
      if (_inFlight.rfind(command, 0) == 0) keys.insert(changed.begin(), changed.end());
    }
    return keys;
  }

  void ExpectInRange(const std::string& key, const platform::StoredValue& value) const {
    const auto* number = std::get_if<std::int32_t>(&value);
    const auto* text = std::get_if<std::string>(&value);
    const auto between = [&](int low, int high) {
      ASSERT_TRUE(number) << key;
      EXPECT_GE(*number, low) << key;
      EXPECT_LE(*number, high) << key;
    };
    const auto oneOf = [&](std::set<std::string> names) {
      ASSERT_TRUE(text) << key;
      EXPECT_TRUE(names.count(*text)) << key << " " << *text;
    };
    if (key == "Saved hearts") return between(0, 5);
    if (key == "Saved date minutes") return between(0, 59);
    if (key == "Tutorial step") return between(1, 7);
    if (key == "First launch") return between(1, 1);
    if (_lastLevels.count(key)) return between(1, _lastLevels.at(key));
    if (key == "Theme") return oneOf({"Countries", "Animals", "Food"});
    if (key == "Language") return oneOf({"Russian", "English"});
    if (key == "Sound") return oneOf({"on", "off"});
    ASSERT_EQ(key, "Saved date time");
    ASSERT_TRUE(text);
    const auto binary = DateTimeBinary::ParseText(*text);
    ASSERT_TRUE(binary) << *text;
    EXPECT_TRUE(DateTimeBinary::UtcTicksOf(*binary)) << *text;
  }

  // The store after the kill: whole, ours, every value in range, and every change the game had
  // answered for still there. What it holds is what the next run starts from.
  void CheckStore(const fs::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(db);

    platform::MemoryLog log;
    const platform::SqliteStore store(file, &log);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{});
    Snapshot found;
    for (const auto& [key, value] : store.Entries()) {
      ExpectInRange(key, value);
      const auto* number = std::get_if<std::int32_t>(&value);
      found[key] = number ? std::to_string(*number) : "\"" + std::get<std::string>(value) + "\"";
    }
    const std::set<std::string> mayChange = MayChange();
    for (const auto& [key, value] : _confirmed) {
      if (mayChange.count(key)) continue;
      EXPECT_EQ(found[key], value) << key << " was answered for before the kill";
    }
    _confirmed = found;
  }

  std::mt19937 _random;
  unsigned long _seed = 1;
  int _runs = 0;
  int _runsDone = 0;
  std::map<std::string, int> _lastLevels;
  Player* _player = nullptr;
  bool _killed = false;
  bool _killRunning = false;
  int _steps = 0;
  int _killAt = 0;
  std::string _inFlight;
  Snapshot _confirmed;
};

// A kill leaves what was written in the page cache whether or not it reached the disk, so the
// folder goes on a memory file system where there is one: the same test without waiting for syncs.
fs::path DataBase() {
  std::error_code error;
  if (fs::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return fs::temp_directory_path();
}

TEST_F(KillTest, EveryKillLeavesAWholeStoreWithEveryAnsweredChange) {
  TempFolder data(DataBase());
  const fs::path file = data.Path() / "store.sqlite";
  for (int run = 0; run < _runs; ++run) {
    OneRun(CRYPTOPHRASE_HEADLESS, data.Path(), run == 0);
    SCOPED_TRACE(testing::Message() << "seed " << _seed << ", run " << run << ", killed "
                                    << (_inFlight.empty() ? "idle" : "in " + _inFlight));
    if (!fs::exists(file)) continue;
    CheckStore(file);
    if (HasFatalFailure()) return;
  }
  for (const auto& entry : fs::directory_iterator(data.Path())) {
    EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos)
        << entry.path();
  }
}

}  // namespace
