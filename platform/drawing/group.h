#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// One group of a drawing: a group code and its value. A big drawing holds
// millions of them, so a group takes 16 bytes: texts up to 12 bytes (types,
// handles, layer names, most subclass markers) and every number lie inside it;
// points and longer texts lie in a block of their own, which copies of the group
// share. Texts are UTF-8.
namespace db {

struct Point3 {
  double x = 0, y = 0, z = 0;
  bool operator==(const Point3&) const = default;
};

// A reference to another object of the same drawing by its handle.
struct Handle {
  std::uint64_t value = 0;
  bool operator==(const Handle&) const = default;
};

// What a group holds. A group read from a file holds what its code's kind says;
// a group a program made holds what it was given.
enum class Holds : std::uint8_t { Text, Real, Integer, Point, Handle };

class Group {
 public:
  Group() = default;  // (0 . "")
  Group(int code, std::string_view text);
  // A text a file spelled in a form a writer would not give it (see Spelling).
  Group(int code, std::string_view text, std::string_view spelling);
  // A file's text read before the file said how its texts read: its bytes, which
  // AsText answers until the text is decoded (DecodeTexts).
  static Group Undecoded(int code, std::string_view bytes);
  Group(int code, double real);
  Group(int code, std::int32_t integer);
  // A point of two coordinates (dimension 2) is written without its z, as it was
  // read; its z is 0 to whoever reads the point.
  Group(int code, const Point3& point, int dimension = 3);
  Group(int code, Handle handle);
  Group(const Group& other);
  Group(Group&& other) noexcept;
  Group& operator=(const Group& other);
  Group& operator=(Group&& other) noexcept;
  ~Group();

  Holds holds() const { return holds_; }
  // The value when the group holds that kind, else nothing. A text's view lasts
  // as long as the group stays where it is.
  std::optional<std::string_view> AsText() const;
  std::optional<double> AsReal() const;
  std::optional<std::int32_t> AsInteger() const;
  std::optional<Point3> AsPoint() const;
  std::optional<Handle> AsHandle() const;
  // 2 or 3 for a point, 0 for any other value.
  int PointDimension() const;
  // How a file spelled a text read from it, where the writer would spell the
  // text otherwise (a file may spell one text in several ways, and programs that
  // read the file may tell them apart), so that it is written back as it was
  // read; else nothing. A changed value is a new group, which the writer spells.
  std::optional<std::string_view> Spelling() const;
  bool IsUndecoded() const { return holds_ == Holds::Text && size_ == kUndecoded; }

  // Compares values: a text's spelling is how a file wrote it, not part of it.
  bool operator==(const Group& other) const;

  // Drawing files keep group codes within ±9999.
  std::int16_t code = 0;

 private:
  static constexpr std::size_t kInline = 12;
  static constexpr std::uint8_t kApart = 0xFF;    // size_ of a text kept in a block of its own
  static constexpr std::uint8_t kSpelled = 0xFE;  // size_ of a text kept in a block with its spelling
  static constexpr std::uint8_t kUndecoded = 0xFD;  // size_ of a file's text kept in a block undecoded

  bool OwnsBlock() const;
  void Release() noexcept;
  void TakeFrom(Group& other) noexcept;
  template <typename T>
  T Load() const;
  template <typename T>
  void Store(const T& value);

  Holds holds_ = Holds::Text;
  std::uint8_t size_ = 0;  // an inline text's length, or kApart and below; a point's dimension
  // The value's bytes, or the address of its block: a point, or a text's length
  // and bytes (followed by its spelling's length and bytes).
  std::array<char, kInline> payload_{};
};

static_assert(sizeof(Group) == 16);

}  // namespace db
