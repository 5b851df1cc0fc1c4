/*
 * Tests the fixed 128-byte header of an Aseprite document: a default header against a hand-built
 * image, every field read back from its offset, the read errors, and how far a failing write gets.
 * newHeaderBytes builds the image a default header is expected to write. readError turns a thrown
 * vyx::Error into its message, so the checks compare plain text. toString is checked for its first
 * line, its magic line, its line count and its last field.
 */
#include <gtest/gtest.h>

#include "ase/AseHeader.h"
#include "ase/AseTestSupport.h"
#include "vyx/Error.h"

using ase::AseHeader;
using testing_support::hex;
using testing_support::hexOf;

namespace {

// Starts from 128 zero bytes and overlays the fixed leading bytes, plus single bytes at offsets 40
// and 42.
vyx::ByteVector newHeaderBytes() {
  vyx::ByteVector bytes(128, 0);
  auto head = hex("00 00 00 00 E0 A5 00 00 00 00 00 00 20 00 01 00 00 00 64 00");
  std::copy(head.begin(), head.end(), bytes.begin());
  bytes[40] = 0x10;
  bytes[42] = 0x10;
  return bytes;
}

// Returns "(no error)" when parsing succeeds, so a check that expected an error fails with a
// readable message. Errors that are not vyx::Error propagate.
std::string readError(const vyx::ByteVector& bytes) {
  try {
    AseHeader::fromBytes(bytes);
  } catch (const vyx::Error& e) {
    return e.what();
  }
  return "(no error)";
}

}  // namespace

TEST(AseHeader, NewHeaderWritesItsDefaults) {
  AseHeader header;
  EXPECT_EQ(hexOf(*header.toBytes()), hexOf(newHeaderBytes()));
  auto read = AseHeader::fromBytes(newHeaderBytes());
  EXPECT_EQ(read->toString(), header.toString());
  EXPECT_EQ(read->get_size(), 128);
}

TEST(AseHeader, EveryFieldComesBackAtItsOffset) {
  auto bytes =
      hex("10 27 00 00 E0 A5 03 00 40 01 F0 00 08 00 05 00 00 00 32 00 00 00 00 00 00 00 00 00 "
          "07 AA BB CC 10 00 02 03 FF FF FE FF 08 00 0C 00");
  // Padding with a non-zero filler exposes which bytes the writer drops: everything the reader
  // does not keep comes back as zero.
  bytes.resize(128, 0x5A);
  auto header = AseHeader::fromBytes(bytes);
  EXPECT_EQ(header->fileSize, 10000);
  EXPECT_EQ(header->frames, 3);
  EXPECT_EQ(header->width, 320);
  EXPECT_EQ(header->height, 240);
  EXPECT_EQ(header->colorDepth, 8);
  EXPECT_EQ(header->flags, 5);
  EXPECT_EQ(header->speed, 50);
  EXPECT_EQ(header->paletteEntry, 7);
  EXPECT_EQ(header->colorsNumber, 16);
  EXPECT_EQ(header->pixelWidth, 2);
  EXPECT_EQ(header->pixelHeight, 3);
  EXPECT_EQ(header->gridX, -1);
  EXPECT_EQ(header->gridY, -2);
  EXPECT_EQ(header->gridWidth, 8);
  EXPECT_EQ(header->gridHeight, 12);
  EXPECT_EQ(header->get_size(), 128);
  // The bytes at 29 to 31 and the reserved tail come back as zeros.
  auto expected = bytes;
  expected[29] = expected[30] = expected[31] = 0;
  std::fill(expected.begin() + 44, expected.end(), 0);
  EXPECT_EQ(hexOf(*header->toBytes()), hexOf(expected));
}

TEST(AseHeader, ReadErrors) {
  auto swapped = newHeaderBytes();
  std::swap(swapped[4], swapped[5]);
  EXPECT_EQ(readError(swapped), "Invalid magic number (should be 0xA5E0)");
  // Each byte from offset 20 to 27 is set alone. A nonzero byte in either reserved word must raise
  // the same message.
  for (size_t offset = 20; offset < 28; ++offset) {
    auto bytes = newHeaderBytes();
    bytes[offset] = 1;
    EXPECT_EQ(readError(bytes), "DWORDs at 20 and 24 should be zero") << offset;
  }
  auto cut = newHeaderBytes();
  // One byte short of 128 is enough to fail the read.
  cut.pop_back();
  EXPECT_EQ(readError(cut), "End of input");
}

TEST(AseHeader, WriteOverflowsAfterTheFieldsBeforeIt) {
  AseHeader header;
  header.gridX = 40000;
  ase::types::BytesOutput out;
  EXPECT_THROW(header.toBytes(&out), vyx::Error);
  // The write stops at the overflowing field. The 36 bytes written before gridX stay in the
  // caller's output, so a failed write leaves partial output behind.
  EXPECT_EQ(out.length(), 36u);
  header.gridX = 0;
  header.width = 65536;
  // The same happens with 65536, which does not fit the width field.
  EXPECT_THROW(header.toBytes(), vyx::Error);
  header.width = 0;
  // paletteEntry is written without a range check: 0x1FF comes out as its low byte 0xFF at offset
  // 28.
  header.paletteEntry = 0x1FF;
  EXPECT_EQ((*header.toBytes())[28], 0xFF);
}

TEST(AseHeader, ToStringListsEveryField) {
  auto text = AseHeader().toString();
  EXPECT_EQ(text.substr(0, 30), "AseHeader:\n  fileSize: 0\n  mag");
  EXPECT_NE(text.find("\n  magic: 42464\n"), std::string::npos);
  // 16 newlines means 17 lines: the title, then 16 fields, the last of which has no newline after
  // it.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 16);
  EXPECT_EQ(text.substr(text.size() - 16), "  gridHeight: 16");
}
