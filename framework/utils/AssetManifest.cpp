/*
 * Parses an asset manifest in two stages: JsonReader turns the whole text into a tree of Value,
 * then the text of the "assets" member goes through CompactReader into a second tree, and
 * assetInfo turns each of its records into an AssetInfo. Both readers go through a Cursor, which
 * bounds every read, counts nesting and adds the reader's name and the byte offset to each
 * failure. Every failure, in either stage or in the checks of members, throws a vyx::Error through
 * invalid.
 */
#include "framework/utils/AssetManifest.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "vyx/Error.h"
#include "vyx/TextCodes.h"

namespace framework::utils {

namespace {

// Each list or record opened counts one level, so a 65th nested opening fails before value()
// recurses any deeper.
constexpr int MAX_DEPTH = 64;

struct Member;

// A parsed JSON or compact value.
struct Value {
  enum class Kind { Null, Bool, Number, Text, List, Record };
  Kind kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<Value> items;
  // Members stay in document order with duplicates kept; member returns the first of a name, so
  // {"id":"a","id":"b"} yields "a".
  std::vector<Member> members;

  const Value* member(std::string_view name) const;
};

struct Member {
  std::string name;
  Value value;
};

const Value* Value::member(std::string_view name) const {
  for (const Member& m : members) {
    if (m.name == name) return &m.value;
  }
  return nullptr;
}

[[noreturn]] void invalid(const std::string& what) { throw vyx::Error("Invalid asset manifest: " + what); }

// Reads characters of a text with bounds checks; every failure names the offset it occurred at.
class Cursor {
 public:
  // text_ is only a view, so the text must outlive the cursor; where_ is "JSON" or "assets" and
  // names the reader in messages.
  Cursor(std::string_view text, std::string where) : text_(text), where_(std::move(where)) {}

  bool atEnd() const { return pos_ >= text_.size(); }
  // At the end peek yields '\0', so loops that wait for a particular character fall through to a
  // call that then fails at the end.
  char peek() const { return atEnd() ? '\0' : text_[pos_]; }
  char next() {
    if (atEnd()) fail("unexpected end");
    return text_[pos_++];
  }
  void expect(char c) {
    if (atEnd() || text_[pos_] != c) fail(std::string("expected '") + c + "'");
    ++pos_;
  }
  // substr clamps at the end, so a word cut off by the end is just a mismatch; only the word
  // itself is checked, so "nullx" takes "null" and leaves "x" for the caller to reject.
  bool take(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }
  std::string_view slice(size_t from) const { return text_.substr(from, pos_ - from); }
  size_t pos() const { return pos_; }
  size_t left() const { return text_.size() - pos_; }
  // No bounds check: callers skip only characters that peek has already seen, or a length already
  // checked against left().
  void skip(size_t n) { pos_ += n; }

  // The offset is the position at the moment of failure: for {"ab" 1} the message ends "expected
  // ':' at JSON offset 6".
  [[noreturn]] void fail(const std::string& what) const {
    invalid(what + " at " + where_ + " offset " + std::to_string(pos_));
  }
  void enter() {
    if (++depth_ > MAX_DEPTH) fail("nested too deeply");
  }
  void leave() { --depth_; }

 private:
  std::string_view text_;
  std::string where_;
  size_t pos_ = 0;
  int depth_ = 0;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

using vyx::appendUtf8;
using vyx::hexDigit;

class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : in_(text, "JSON") {}

  // Whitespace may follow the value, but anything else fails, so "{} x" is rejected.
  Value document() {
    Value v = value();
    space();
    if (!in_.atEnd()) in_.fail("text after the value");
    return v;
  }

 private:
  void space() {
    while (!in_.atEnd() && (in_.peek() == ' ' || in_.peek() == '\t' || in_.peek() == '\n' || in_.peek() == '\r')) {
      in_.skip(1);
    }
  }

  Value value() {
    space();
    Value v;
    char c = in_.peek();
    if (c == '{') {
      in_.enter();
      object(v);
      in_.leave();
    } else if (c == '[') {
      in_.enter();
      array(v);
      in_.leave();
    } else if (c == '"') {
      v.kind = Value::Kind::Text;
      v.text = string();
    } else if (c == '-' || isDigit(c)) {
      v.kind = Value::Kind::Number;
      v.number = number();
    } else if (in_.take("null")) {
      v.kind = Value::Kind::Null;
    } else if (in_.take("true")) {
      v.kind = Value::Kind::Bool;
      v.boolean = true;
    } else if (in_.take("false")) {
      v.kind = Value::Kind::Bool;
    } else {
      // Because peek yields '\0' at the end, the end and a stray character are told apart here; an
      // empty text fails as "unexpected end at JSON offset 0".
      in_.fail(in_.atEnd() ? "unexpected end" : "unexpected character");
    }
    return v;
  }

  void object(Value& v) {
    v.kind = Value::Kind::Record;
    in_.expect('{');
    space();
    if (in_.peek() == '}') {
      in_.skip(1);
      return;
    }
    // A trailing comma fails: in {"a":1,} the loop comes back to '}' and reports that a member
    // name was expected.
    for (;;) {
      space();
      if (in_.peek() != '"') in_.fail("expected a member name");
      std::string key = string();
      space();
      in_.expect(':');
      v.members.push_back(Member{std::move(key), value()});
      space();
      if (in_.peek() == ',') {
        in_.skip(1);
        continue;
      }
      in_.expect('}');
      return;
    }
  }

  void array(Value& v) {
    v.kind = Value::Kind::List;
    in_.expect('[');
    space();
    if (in_.peek() == ']') {
      in_.skip(1);
      return;
    }
    // In [1,] the value after the comma meets ']' and fails as an unexpected character.
    for (;;) {
      v.items.push_back(value());
      space();
      if (in_.peek() == ',') {
        in_.skip(1);
        continue;
      }
      in_.expect(']');
      return;
    }
  }

  uint32_t hex4() {
    // With fewer than four characters left the failure is an unexpected end; otherwise any non-hex
    // character among the four is a bad escape.
    if (in_.left() < 4) in_.fail("unexpected end");
    uint32_t cp = 0;
    for (int i = 0; i < 4; ++i) {
      int d = hexDigit(in_.next());
      if (d < 0) in_.fail("bad \\u escape");
      cp = cp << 4 | uint32_t(d);
    }
    return cp;
  }

  std::string string() {
    in_.expect('"');
    std::string out;
    for (;;) {
      char c = in_.next();
      if (c == '"') return out;
      // The cast keeps bytes from 0x80 up from reading as negative, so UTF-8 passes through
      // unchanged and unchecked; only bytes below 0x20 fail.
      if (static_cast<unsigned char>(c) < 0x20) in_.fail("control character in a string");
      if (c != '\\') {
        out += c;
        continue;
      }
      char e = in_.next();
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          uint32_t cp = hex4();
          if (cp >= 0xDC00 && cp <= 0xDFFF) in_.fail("lone low surrogate");
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (!in_.take("\\u")) in_.fail("lone high surrogate");
            uint32_t low = hex4();
            if (low < 0xDC00 || low > 0xDFFF) in_.fail("lone high surrogate");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          appendUtf8(out, cp);
          break;
        }
        default:
          in_.fail("bad escape");
      }
    }
  }

  double number() {
    // The token's grammar is checked first, so a bare '.', "1." or "1e" fail; "01" reads 0 and
    // leaves "1" for the caller to reject.
    size_t from = in_.pos();
    if (in_.peek() == '-') in_.skip(1);
    if (in_.peek() == '0') {
      in_.skip(1);
    } else if (isDigit(in_.peek())) {
      while (isDigit(in_.peek())) in_.skip(1);
    } else {
      in_.fail("bad number");
    }
    if (in_.peek() == '.') {
      in_.skip(1);
      if (!isDigit(in_.peek())) in_.fail("bad number");
      while (isDigit(in_.peek())) in_.skip(1);
    }
    if (in_.peek() == 'e' || in_.peek() == 'E') {
      in_.skip(1);
      if (in_.peek() == '+' || in_.peek() == '-') in_.skip(1);
      if (!isDigit(in_.peek())) in_.fail("bad number");
      while (isDigit(in_.peek())) in_.skip(1);
    }
    // strtod gets a copy of just the token, since the view has no terminating NUL and strtod could
    // read on past the token.
    std::string token(in_.slice(from));
    double d = std::strtod(token.c_str(), nullptr);
    // A token such as 1e999 passes the grammar but overflows to infinity and fails here.
    if (!std::isfinite(d)) in_.fail("number out of range");
    return d;
  }

  Cursor in_;
};

// The compact serialization of the asset list.
class CompactReader {
 public:
  explicit CompactReader(std::string_view text) : in_(text, "assets") {}

  Value document() {
    Value v = value();
    if (!in_.atEnd()) in_.fail("text after the value");
    return v;
  }

 private:
  Value value() {
    Value v;
    char c = in_.next();
    switch (c) {
      case 'a':
        in_.enter();
        v.kind = Value::Kind::List;
        while (in_.peek() != 'h') v.items.push_back(value());
        in_.skip(1);
        in_.leave();
        break;
      case 'o':
        in_.enter();
        v.kind = Value::Kind::Record;
        while (in_.peek() != 'g') {
          // Names go through value too, so a name may be a new text or a reference, and a new name
          // joins texts_ like any other text.
          Value key = value();
          if (key.kind != Value::Kind::Text) in_.fail("record member name is not a text");
          v.members.push_back(Member{std::move(key.text), value()});
        }
        in_.skip(1);
        in_.leave();
        break;
      case 'y': {
        size_t length = decimal(false);
        in_.expect(':');
        // The length counts encoded characters and is checked against what is left before
        // skipping: "y5:a%20b" slices "a%20b" and stores "a b", which a later "R" repeats.
        if (length > in_.left()) in_.fail("text runs past the end");
        size_t from = in_.pos();
        in_.skip(length);
        v.kind = Value::Kind::Text;
        v.text = urlDecode(in_.slice(from));
        texts_.push_back(v.text);
        break;
      }
      case 'R': {
        // Only texts already seen can be referenced: in "ay1:xR0R1h" R0 is "x" and R1 fails as a
        // reference to text 1 of 1.
        size_t index = decimal(false);
        if (index >= texts_.size())
          in_.fail("reference to text " + std::to_string(index) + " of " + std::to_string(texts_.size()));
        v.kind = Value::Kind::Text;
        v.text = texts_[index];
        break;
      }
      case 'i': {
        bool negative = in_.peek() == '-';
        if (negative) in_.skip(1);
        // Magnitudes reach 2^31 so that i-2147483648 fits; "i2147483648" also reads here and is
        // rejected later by toInt32.
        size_t magnitude = decimal(true);
        v.kind = Value::Kind::Number;
        v.number = negative ? -double(magnitude) : double(magnitude);
        break;
      }
      default:
        invalidToken(c);
    }
    return v;
  }

  [[noreturn]] void invalidToken(char c) {
    std::string shown = static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F
                            ? std::string("'") + c + "'"
                            : "byte " + std::to_string(static_cast<unsigned char>(c));
    in_.fail("unknown token " + shown);
  }

  // Digits of a count, an index or an integer's magnitude, at most 2^31.
  size_t decimal(bool integer) {
    // Leading zeros are accepted; for lengths and indexes an oversized value fails as "number too
    // large".
    if (!isDigit(in_.peek())) in_.fail(in_.atEnd() ? "unexpected end" : "expected a digit");
    size_t n = 0;
    while (isDigit(in_.peek())) {
      n = n * 10 + size_t(in_.next() - '0');
      if (n > (size_t(1) << 31)) in_.fail(integer ? "integer out of range" : "number too large");
    }
    return n;
  }

  std::string urlDecode(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] != '%') {
        out += s[i];
        continue;
      }
      // Both hex digits must lie inside the text, so "a%2" fails; every byte other than '%', '+'
      // included, is kept as it is.
      int hi = i + 2 < s.size() ? hexDigit(s[i + 1]) : -1;
      int lo = i + 2 < s.size() ? hexDigit(s[i + 2]) : -1;
      if (hi < 0 || lo < 0) in_.fail("bad %-escape in a text");
      out += char(hi << 4 | lo);
      i += 2;
    }
    return out;
  }

  Cursor in_;
  std::vector<std::string> texts_;
};

int32_t toInt32(double d, const std::string& what) {
  // The negated form also rejects NaN, and the range check comes before the cast, which would be
  // undefined out of range; 3.5 and 2147483648 both fail.
  if (!(d >= -2147483648.0 && d <= 2147483647.0) || std::trunc(d) != d) invalid(what + " is not a 32-bit integer");
  return static_cast<int32_t>(d);
}

std::optional<std::string> optionalText(const Value& record, std::string_view name) {
  const Value* v = record.member(name);
  // An absent member and a JSON null both count as missing; any kind other than text fails.
  if (v == nullptr || v->kind == Value::Kind::Null) return std::nullopt;
  if (v->kind != Value::Kind::Text) invalid(std::string(name) + " is not a text");
  return v->text;
}

std::string requiredText(const Value& record, std::string_view name, const std::string& where) {
  const Value* v = record.member(name);
  // Here a null counts as missing too, and the message names the asset by its position in the
  // list.
  if (v == nullptr || v->kind != Value::Kind::Text) invalid(where + " has no text " + std::string(name));
  return v->text;
}

// Members beyond id, type, className and size are ignored; size must be a whole number from 0 to
// 2147483647.
AssetInfo assetInfo(const Value& record, size_t index) {
  std::string where = "asset " + std::to_string(index);
  if (record.kind != Value::Kind::Record) invalid(where + " is not a record");
  AssetInfo info;
  info.id = requiredText(record, "id", where);
  info.type = requiredText(record, "type", where);
  info.className = requiredText(record, "className", where);
  const Value* size = record.member("size");
  if (size == nullptr || size->kind != Value::Kind::Number) invalid(where + " has no integer size");
  info.size = toInt32(size->number, where + " size");
  if (info.size < 0) invalid(where + " size is negative");
  return info;
}

}  // namespace

AssetManifest AssetManifest::parse(std::string_view text, const std::optional<std::string>& rootPath) {
  Value doc = JsonReader(text).document();
  if (doc.kind != Value::Kind::Record) invalid("not a JSON object");

  AssetManifest manifest;
  manifest.name = optionalText(doc, "name");
  // A given root path wins even when it is empty; otherwise the manifest's own is used, or empty
  // when it has none.
  manifest.rootPath = rootPath ? *rootPath : optionalText(doc, "rootPath").value_or("");
  manifest.libraryType = optionalText(doc, "libraryType");
  // An absent or null version leaves the default 0.
  if (const Value* version = doc.member("version"); version != nullptr && version->kind != Value::Kind::Null) {
    if (version->kind != Value::Kind::Number) invalid("version is not a number");
    manifest.version = toInt32(version->number, "version");
  }
  if (const Value* args = doc.member("libraryArgs"); args != nullptr && args->kind != Value::Kind::Null) {
    if (args->kind != Value::Kind::List) invalid("libraryArgs is not an array");
    for (const Value& arg : args->items) {
      if (arg.kind != Value::Kind::Text) invalid("libraryArgs holds a value that is not a text");
      manifest.libraryArgs.push_back(arg.text);
    }
  }

  const Value* assets = doc.member("assets");
  if (assets == nullptr || assets->kind != Value::Kind::Text) invalid("no text member assets");
  // The reader views assets->text inside doc, which stays alive until parse returns.
  Value list = CompactReader(assets->text).document();
  if (list.kind != Value::Kind::List) invalid("assets is not a list");
  // An empty list gives a manifest with no assets; one failing record stops the whole parse.
  for (size_t i = 0; i < list.items.size(); ++i) manifest.assets.push_back(assetInfo(list.items[i], i));
  return manifest;
}

}  // namespace framework::utils
