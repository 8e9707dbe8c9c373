#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Clock.h"

// One line of a play script, cut into words. Blanks separate words; a word in double quotes may
// hold blanks, \" and \\; a # outside quotes starts a comment that runs to the end of the line.
struct ScriptLine {
  std::string text;  // the command as written, without its comment and outer blanks
  std::vector<std::string> words;
  std::string error;  // what is malformed; empty for a well-formed line

  static ScriptLine Parse(std::string_view line);

  bool IsBlank() const { return words.empty() && error.empty(); }

  // Whole decimal numbers within the bounds; nothing for any other text.
  static std::optional<std::int64_t> ParseInteger(std::string_view word, std::int64_t minimum,
                                                  std::int64_t maximum);
  static std::optional<std::uint64_t> ParseUnsigned(std::string_view word);
  // Finite decimal numbers with an optional fraction, within the bounds.
  static std::optional<double> ParseDecimal(std::string_view word, double minimum, double maximum);
  // "YYYY-MM-DD" and "HH:MM:SS", each field within its calendar range.
  static std::optional<platform::CivilDateTime> ParseDateTime(std::string_view date,
                                                              std::string_view time);
  // The word in double quotes, with " and \ escaped, as `print store` and `print texts` write
  // strings (the transcript then writes any control character in it escaped); Parse reads it
  // back as the same word.
  static std::string Quote(std::string_view word);
};
