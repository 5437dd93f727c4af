/*
 * Checks the decoding of text file bytes and the conversion to and from named code pages.
 */
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCodec, TextFilesAreUtf8WithAWindows1252Fallback)
{
    // The literal is split before the e, which the hex escape would otherwise take as a further
    // digit.
    EXPECT_EQ(TextCodec::decodeTextFile("Gr\xc3\xbc\xc3\x9f""e \xe2\x82\xac"), "Grüße €");
    // A lone 0xFC is not valid UTF-8, so the text falls back to Windows-1252.
    EXPECT_EQ(TextCodec::decodeTextFile("Gr\xfc\xdf""e \x80"), "Grüße €");
    EXPECT_EQ(TextCodec::decodeTextFile(""), "");
}

TEST(TextCodec, CodePagesRoundTripAndReplaceWhatTheyLack)
{
    EXPECT_EQ(TextCodec::fromUnicode("Müßig €", "WINDOWS-1252"), QByteArray("M\xfc\xdfig \x80"));
    EXPECT_EQ(TextCodec::fromUnicode("Müßig", "CP850"), QByteArray("M\x81\xe1ig"));
    EXPECT_EQ(TextCodec::fromUnicode("a日b", "CP850"), QByteArray("a?b"));
    EXPECT_EQ(TextCodec::toUnicode("M\x81\xe1ig", "CP850"), "Müßig");
    EXPECT_EQ(TextCodec::toUnicode("M\xfc\xdfig \x80", "WINDOWS-1252"), "Müßig €");
}

} // namespace
