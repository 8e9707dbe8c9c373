// Any bytes as a play script: invalid UTF-8, NUL, very long lines, huge numbers. Every line is cut
// into words that survive being quoted and read again, its numbers are read only within their
// bounds, and scripted play answers it with exactly one closing "ok" or "error: " line, so that a
// program reading the transcript stays in step. Long runs and starts are rationed so that one
// input takes milliseconds; time away is not.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "ScratchDirectory.h"
#include "ScriptLine.h"
#include "ScriptedPlay.h"

namespace {

using fuzzcheck::Require;

constexpr double RUNSECONDSPERINPUT = 10.0;
constexpr int STARTSPERINPUT = 4;

void CheckWords(const ScriptLine& parsed) {
  Require(parsed.error.empty() || parsed.words.empty(), "a malformed line kept its words");
  if (!parsed.error.empty()) return;
  std::string quoted;
  for (const std::string& word : parsed.words) quoted += ScriptLine::Quote(word) + " ";
  Require(ScriptLine::Parse(quoted).words == parsed.words,
          "quoted words did not read back as the same words");
  for (const std::string& word : parsed.words) {
    if (const auto number = ScriptLine::ParseInteger(word, -1000, 1000)) {
      Require(*number >= -1000 && *number <= 1000, "an integer was read outside its bounds");
    }
    if (const auto number = ScriptLine::ParseDecimal(word, 0.0, 86'400.0)) {
      Require(*number >= 0.0 && *number <= 86'400.0, "a decimal was read outside its bounds");
    }
  }
  if (parsed.words.size() == 3 && parsed.words[0] == "clock") {
    if (const auto civil = ScriptLine::ParseDateTime(parsed.words[1], parsed.words[2])) {
      Require(civil->year >= 1 && civil->year <= 9999, "a date-time was read outside 1 to 9999");
    }
  }
}

// Long runs and starts cost real time: past the ration they are left out of the play.
class Ration {
 public:
  bool Allows(const ScriptLine& parsed) {
    if (parsed.words.empty()) return true;
    const std::string& command = parsed.words[0];
    if (command == "start" || command == "restart") return ++_starts <= STARTSPERINPUT;
    if (command != "run" || parsed.words.size() != 2) return true;
    const auto seconds =
        ScriptLine::ParseDecimal(parsed.words[1], 0.0, std::numeric_limits<double>::max());
    if (!seconds) return true;
    _runSeconds += *seconds;
    return _runSeconds <= RUNSECONDSPERINPUT;
  }

 private:
  int _starts = 0;
  double _runSeconds = 0.0;
};

// What one command wrote: its closing line last, and no other line that a reader would take for
// one.
void CheckAnswer(std::string_view written, ScriptedPlay::Result result) {
  if (result == ScriptedPlay::Result::Blank) {
    Require(written.empty(), "a blank line wrote something");
    return;
  }
  Require(!written.empty() && written.back() == '\n', "a command's answer is not whole lines");
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < written.size();) {
    const std::size_t end = written.find('\n', start);
    lines.push_back(written.substr(start, end - start));
    start = end + 1;
  }
  const auto closes = [](std::string_view line) {
    return line == "ok" || line.starts_with("error: ");
  };
  Require(lines.back() == (result == ScriptedPlay::Result::Ok ? "ok" : lines.back()) &&
              closes(lines.back()),
          "a command's answer does not end in its closing line");
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    Require(!closes(lines[i]),
            "a line before the answer's end reads as a closing line: " + std::string(lines[i]));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  const ScratchDirectory folder;
  std::ostringstream transcript;
  Ration ration;
  {
    ScriptedPlay play(transcript, {folder.Path(), true, true});
    for (std::size_t start = 0; start <= script.size();) {
      const std::size_t end = std::min(script.find('\n', start), script.size());
      const std::string_view line = script.substr(start, end - start);
      start = end + 1;
      const ScriptLine parsed = ScriptLine::Parse(line);
      CheckWords(parsed);
      if (!ration.Allows(parsed)) continue;
      const std::size_t before = transcript.str().size();
      const ScriptedPlay::Result result = play.Execute(line);
      CheckAnswer(std::string_view(transcript.str()).substr(before), result);
    }
    play.Finish();
  }
  return 0;
}
