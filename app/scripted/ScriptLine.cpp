#include "ScriptLine.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace {

bool IsBlankChar(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlankChar(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankChar(text.back())) text.remove_suffix(1);
  return text;
}

// The whole word as one number, read by from_chars with the extra arguments.
template <class T, class... Format>
std::optional<T> WholeWord(std::string_view word, Format... format) {
  T value{};
  const auto [end, status] =
      std::from_chars(word.data(), word.data() + word.size(), value, format...);
  if (word.empty() || status != std::errc{} || end != word.data() + word.size()) return {};
  return value;
}

// Fields of fixed digit counts between separators: "2026-01-31" with '-' and {4, 2, 2}.
std::optional<std::vector<int>> ParseFields(std::string_view text, char separator,
                                            const std::vector<std::size_t>& digits) {
  std::vector<int> fields;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0) {
      if (text.empty() || text.front() != separator) return std::nullopt;
      text.remove_prefix(1);
    }
    if (text.size() < digits[i]) return std::nullopt;
    const auto value = ScriptLine::ParseInteger(text.substr(0, digits[i]), 0, 9999);
    if (!value || text[0] == '-' || text[0] == '+') return std::nullopt;
    fields.push_back(static_cast<int>(*value));
    text.remove_prefix(digits[i]);
  }
  if (!text.empty()) return std::nullopt;
  return fields;
}

}  // namespace

ScriptLine ScriptLine::Parse(std::string_view line) {
  ScriptLine parsed;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  bool afterQuote = false;  // a quoted word ends at its closing quote
  std::size_t end = line.size();
  for (std::size_t i = 0; i < line.size() && parsed.error.empty(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
        word += line[++i];
      } else if (c == '"') {
        quoted = false;
        afterQuote = true;
        parsed.words.push_back(std::exchange(word, {}));
      } else {
        word += c;
      }
    } else if (c == '#') {
      end = i;
      break;
    } else if (IsBlankChar(c)) {
      if (inWord) parsed.words.push_back(std::exchange(word, {}));
      inWord = false;
      afterQuote = false;
    } else if (afterQuote) {
      parsed.error = "text right after a closing quote";
    } else if (c == '"') {
      if (inWord) parsed.error = "a quote inside a word";
      quoted = true;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted && parsed.error.empty()) parsed.error = "a quote is not closed";
  if (inWord && parsed.error.empty()) parsed.words.push_back(std::move(word));
  if (!parsed.error.empty()) parsed.words.clear();
  parsed.text = std::string(Trim(line.substr(0, end)));
  return parsed;
}

std::optional<std::int64_t> ScriptLine::ParseInteger(std::string_view word, std::int64_t minimum,
                                                     std::int64_t maximum) {
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  const auto value = WholeWord<std::int64_t>(word);
  if (!value || *value < minimum || *value > maximum) return {};
  return value;
}

std::optional<std::uint64_t> ScriptLine::ParseUnsigned(std::string_view word) {
  return WholeWord<std::uint64_t>(word);
}

std::optional<double> ScriptLine::ParseDecimal(std::string_view word, double minimum,
                                               double maximum) {
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  const auto value = WholeWord<double>(word, std::chars_format::fixed);
  if (!value || !std::isfinite(*value) || *value < minimum || *value > maximum) return {};
  return value;
}

std::optional<platform::CivilDateTime> ScriptLine::ParseDateTime(std::string_view date,
                                                                 std::string_view time) {
  const auto day = ParseFields(date, '-', {4, 2, 2});
  const auto clock = ParseFields(time, ':', {2, 2, 2});
  if (!day || !clock) return {};
  const platform::CivilDateTime civil{(*day)[0],   (*day)[1],   (*day)[2],
                                      (*clock)[0], (*clock)[1], (*clock)[2]};
  // A field out of its range carries over into the next one, so the date-time reads back other.
  if (civil.year < 1 || platform::CivilFromTicks(platform::TicksFromCivil(civil)) != civil) {
    return {};
  }
  return civil;
}

std::string ScriptLine::Quote(std::string_view word) {
  std::string quoted = "\"";
  for (const char c : word) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}
