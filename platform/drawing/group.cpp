/*
 * Holds one group's value in 16 bytes: numbers and texts of up to 12 bytes lie in the payload,
 * while points and longer, spelled or undecoded texts lie in a heap block whose address is stored
 * there and whose head counts the groups sharing it. Copying retains the block, destruction and
 * assignment release it, and the last user frees it with the allocator that made it. holds_ and
 * size_ together choose how the payload reads: size_ is an inline text's length, a point's
 * dimension, or one of three marks for a text kept in a block.
 */
#include "platform/drawing/group.h"

#include <atomic>
#include <cstring>
#include <new>
#include <utility>

namespace db {
namespace {

// A block is never changed once made, so the copies of a group share it and the
// last one lets it go: a copy of a whole drawing (an UNDO mark) makes no block.
struct alignas(alignof(Point3)) BlockHead {
  // Starts at 1, for the group that makes the block.
  std::atomic<std::uint32_t> users{1};
};

struct PointBlock {
  BlockHead head;
  Point3 point;
};

void Retain(void* block) { static_cast<BlockHead*>(block)->users.fetch_add(1, std::memory_order_relaxed); }

// Whether the caller was the block's last user.
bool Leave(void* block) { return static_cast<BlockHead*>(block)->users.fetch_sub(1, std::memory_order_acq_rel) == 1; }

// A text kept apart, after the block's head: its length, then its bytes; a
// spelled text's spelling follows in the same way.
char* NewTextBlock(std::string_view text, std::optional<std::string_view> spelling = std::nullopt) {
  // Where the head and size_t take 8 bytes each, the text "abc" with no spelling takes 8 + 8 + 3 =
  // 19 bytes.
  std::size_t total = sizeof(BlockHead) + sizeof(std::size_t) + text.size();
  if (spelling) total += sizeof(std::size_t) + spelling->size();
  auto* block = static_cast<char*>(::operator new(total));
  new (block) BlockHead;
  char* at = block + sizeof(BlockHead);
  for (std::optional<std::string_view> part : {std::optional(text), spelling}) {
    if (!part) continue;
    const std::size_t size = part->size();
    // The spelling's length lands right after the text's bytes, at any alignment, so lengths are
    // copied bytewise, here and in PartAt.
    std::memcpy(at, &size, sizeof size);
    std::memcpy(at + sizeof size, part->data(), size);
    at += sizeof size + size;
  }
  return block;
}

std::string_view PartAt(const char* at) {
  std::size_t size = 0;
  std::memcpy(&size, at, sizeof size);
  return {at + sizeof size, size};
}

std::string_view TextOfBlock(const char* block) { return PartAt(block + sizeof(BlockHead)); }

std::string_view SpellingOfBlock(const char* block) {
  const std::string_view text = TextOfBlock(block);
  return PartAt(text.data() + text.size());
}

}  // namespace

template <typename T>
T Group::Load() const {
  static_assert(sizeof(T) <= kInline);
  T value;
  // The payload is a char array at offset 4 of the group, not aligned for doubles or pointers, so
  // values are copied in and out rather than cast to.
  std::memcpy(&value, payload_.data(), sizeof value);
  return value;
}

template <typename T>
void Group::Store(const T& value) {
  static_assert(sizeof(T) <= kInline);
  std::memcpy(payload_.data(), &value, sizeof value);
}

Group::Group(int groupCode, std::string_view text) : code(static_cast<std::int16_t>(groupCode)) {
  // A 12-byte text stays inline with size_ 12; a 13-byte one moves to a block and size_ becomes
  // kApart.
  if (text.size() <= kInline) {
    size_ = static_cast<std::uint8_t>(text.size());
    std::memcpy(payload_.data(), text.data(), text.size());
  } else {
    size_ = kApart;
    Store(NewTextBlock(text));
  }
}

Group::Group(int groupCode, std::string_view text, std::string_view spelling)
    : code(static_cast<std::int16_t>(groupCode)), size_(kSpelled) {
  Store(NewTextBlock(text, spelling));
}

Group Group::Undecoded(int groupCode, std::string_view bytes) {
  Group group;
  group.code = static_cast<std::int16_t>(groupCode);
  group.size_ = kUndecoded;
  group.Store(NewTextBlock(bytes));
  return group;
}

Group::Group(int groupCode, double real) : code(static_cast<std::int16_t>(groupCode)), holds_(Holds::Real) {
  Store(real);
}

Group::Group(int groupCode, std::int32_t integer)
    : code(static_cast<std::int16_t>(groupCode)), holds_(Holds::Integer) {
  Store(integer);
}

Group::Group(int groupCode, const Point3& point, int dimension)
    : code(static_cast<std::int16_t>(groupCode)), holds_(Holds::Point), size_(dimension == 2 ? 2 : 3) {
  Store(new PointBlock{{}, point});
}

Group::Group(int groupCode, Handle handle) : code(static_cast<std::int16_t>(groupCode)), holds_(Holds::Handle) {
  Store(handle.value);
}

Group::Group(const Group& other)
    : code(other.code), holds_(other.holds_), size_(other.size_), payload_(other.payload_) {
  // The copy shares the block, so its count goes up instead of a new block being made.
  if (OwnsBlock()) Retain(Load<void*>());
}

Group::Group(Group&& other) noexcept { TakeFrom(other); }

Group& Group::operator=(const Group& other) {
  // Copies first, which retains the other's block, then moves the copy in, which releases this
  // group's old block; a self-assignment changes nothing.
  if (this != &other) *this = Group(other);
  return *this;
}

Group& Group::operator=(Group&& other) noexcept {
  if (this != &other) {
    Release();
    TakeFrom(other);
  }
  return *this;
}

Group::~Group() { Release(); }

// The three block marks are the highest size_ values, so an inline text's length, at most 12,
// never counts as owning a block.
bool Group::OwnsBlock() const { return holds_ == Holds::Point || (holds_ == Holds::Text && size_ >= kUndecoded); }

void Group::Release() noexcept {
  // Only the block's last user frees it.
  if (!OwnsBlock() || !Leave(Load<void*>())) return;
  if (holds_ == Holds::Point) {
    delete Load<PointBlock*>();
  } else {
    char* block = Load<char*>();
    // A text block is raw storage with a head built in place, so the head is destroyed by hand and
    // the storage returned to operator delete, matching NewTextBlock.
    std::launder(reinterpret_cast<BlockHead*>(block))->~BlockHead();
    ::operator delete(block);
  }
}

// A moved-from group is (0 . ""), owning nothing.
void Group::TakeFrom(Group& other) noexcept {
  code = std::exchange(other.code, 0);
  holds_ = std::exchange(other.holds_, Holds::Text);
  size_ = std::exchange(other.size_, 0);
  // Ownership passes without touching the count; the payload bytes left in the other group are
  // read, if at all, only as an empty inline text.
  payload_ = other.payload_;
}

std::optional<std::string_view> Group::AsText() const {
  if (holds_ != Holds::Text) return std::nullopt;
  // All three block marks keep the text first in the block; an undecoded group answers with its
  // raw bytes.
  if (size_ >= kUndecoded) return TextOfBlock(Load<char*>());
  return std::string_view(payload_.data(), size_);
}

std::optional<std::string_view> Group::Spelling() const {
  if (holds_ != Holds::Text || size_ != kSpelled) return std::nullopt;
  return SpellingOfBlock(Load<char*>());
}

std::optional<double> Group::AsReal() const {
  if (holds_ != Holds::Real) return std::nullopt;
  return Load<double>();
}

std::optional<std::int32_t> Group::AsInteger() const {
  if (holds_ != Holds::Integer) return std::nullopt;
  return Load<std::int32_t>();
}

std::optional<Point3> Group::AsPoint() const {
  if (holds_ != Holds::Point) return std::nullopt;
  return Load<PointBlock*>()->point;
}

int Group::PointDimension() const { return holds_ == Holds::Point ? size_ : 0; }

std::optional<Handle> Group::AsHandle() const {
  if (holds_ != Holds::Handle) return std::nullopt;
  return Handle{Load<std::uint64_t>()};
}

bool Group::operator==(const Group& other) const {
  if (code != other.code || holds_ != other.holds_) return false;
  switch (holds_) {
    case Holds::Text:
      return AsText() == other.AsText();
    case Holds::Real:
      return AsReal() == other.AsReal();
    case Holds::Integer:
      return AsInteger() == other.AsInteger();
    case Holds::Point:
      // Two points with the same coordinates differ when one has two coordinates and the other
      // three.
      return AsPoint() == other.AsPoint() && size_ == other.size_;
    case Holds::Handle:
      return AsHandle() == other.AsHandle();
  }
  return false;
}

}  // namespace db
