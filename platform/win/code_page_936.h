#pragma once

// Code page 936 keeps a Chinese character in two bytes: a lead byte from 0x81 to
// 0xFE and a trail byte that may equal an ASCII character such as "\" or a
// letter. Code that walks 8-bit text steps over the pair as one character.
namespace win {

constexpr bool IsLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

}  // namespace win
