// The container of stored texts: its bytes, the older form, the plain-text fallback and the
// refusal of damaged containers.
#include <zlib.h>

#include <cstring>

#include "FileManagerTestFixture.h"

namespace tilehop {

using engine::LogSeverity;

namespace {

using FileManagerContainerTest = FileManagerTest;

// Writes the value least significant byte first, whatever the byte order of the machine: 11
// becomes 0B 00 00 00. The caller must make sure that at + 4 does not pass the end.
void PutInt32(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(v >> (8 * i));
}

int32_t GetInt32(const std::vector<uint8_t>& bytes, size_t at) {
    uint32_t v = 0;
    // Each byte is widened to uint32_t before the shift, so a high byte of 0x80 or more does not
    // shift into the sign of an int.
    for (int i = 0; i < 4; ++i) v |= uint32_t(bytes[at + i]) << (8 * i);
    return static_cast<int32_t>(v);
}

std::vector<uint8_t> Container(std::string_view text) {
    auto bytes = FileManager::Compress(text);
    // An ASSERT cannot be used in a function that returns a value, so a failed Compress is
    // recorded here and the caller goes on with an empty vector.
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(std::vector<uint8_t>{});
}

// The same text in the older form: no magic, length at offset 0.
std::vector<uint8_t> OlderForm(std::string_view text) {
    // Dropping the four magic bytes moves the length to offset 0 and the stream to offset 4.
    std::vector<uint8_t> c = Container(text);
    return std::vector<uint8_t>(c.begin() + 4, c.end());
}

TEST_F(FileManagerContainerTest, AbcGivesMagicLengthAndGzipStream) {
    std::vector<uint8_t> c = Container("abc");
    // Must stop the test when it fails, since the next line copies ten bytes.
    ASSERT_GE(c.size(), 10u);
    const std::vector<uint8_t> head(c.begin(), c.begin() + 10);
    // Four magic bytes, then the length 3 with its low byte first, then 1F 8B, the two bytes that
    // start a GZip stream.
    EXPECT_EQ(head, (std::vector<uint8_t>{0xEE, 0xFF, 0xCA, 0x00, 0x03, 0x00, 0x00, 0x00, 0x1F, 0x8B}));
    EXPECT_EQ(FileManager::Decompress(c), "abc");
}

TEST_F(FileManagerContainerTest, RoundTripStoresUtf8ByteCount) {
    struct Case {
        std::string text;
        int32_t length;
    };
    std::string big;
    // Each line is 13 bytes plus the digits of its index, 348890 bytes in all, so the text is far
    // larger than its compressed form.
    for (int i = 0; i < 20000; ++i) big += "{\"index\": " + std::to_string(i) + "},\n";
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xC5\xBC\xC3\xB3\xC5\x82w \xE2\x98\x83", 11},  // five characters, eleven bytes
        {std::string("a\0b", 3), 3},
        {big, static_cast<int32_t>(big.size())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        std::vector<uint8_t> bytes = Container(c.text);
        EXPECT_EQ(GetInt32(bytes, 4), c.length);
        log.Clear();
        // The fallback differs from every case, so falling back to plain text could not pass as a
        // successful read.
        EXPECT_EQ(FileManager::Load(bytes, std::string("not this")), c.text);
        EXPECT_FALSE(log.Contains("Decompress failed"));
    }
}

TEST_F(FileManagerContainerTest, OlderFormReadsBackWithWarning) {
    // Each accented letter takes two bytes, so the text has 20 characters but 22 bytes, and the
    // warning has to name 22.
    const std::string text = "{\"levelName\": \"\xC3\xA9t\xC3\xA9\"}";
    std::vector<uint8_t> older = OlderForm(text);
    EXPECT_EQ(FileManager::Load(older, std::nullopt), text);
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "DECOMPRESSING " + std::to_string(text.size()) +
                                                       " BYTES, this is most likely not compressed"));
    EXPECT_FALSE(log.Contains("Decompress failed"));
}

TEST_F(FileManagerContainerTest, StreamsOfOtherWritersReadBack) {
    // Two GZip members, as a writer that appends members would produce.
    std::vector<uint8_t> first = Container("hello ");
    std::vector<uint8_t> second = Container("world");
    // Only the stream of the second container is appended, from offset 8 on; its magic and length
    // would be garbage between the two members.
    std::vector<uint8_t> joined = first;
    joined.insert(joined.end(), second.begin() + 8, second.end());
    // The length covers both members together: 6 bytes of "hello " and 5 of "world".
    PutInt32(joined, 4, 11);
    EXPECT_EQ(FileManager::Decompress(joined), "hello world");

    // Best compression, a file name in the header.
    const std::string text = "level text level text level text";
    z_stream zs{};
    // Window bits of 31 are 15 for the largest window plus 16, which asks zlib for a GZip wrapper
    // instead of its own.
    ASSERT_EQ(deflateInit2(&zs, 9, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY), Z_OK);
    gz_header header{};
    char name[] = "level.json";
    header.name = reinterpret_cast<Bytef*>(name);
    // zlib keeps the pointer to the header, so header and name must stay alive until deflate has
    // written them.
    ASSERT_EQ(deflateSetHeader(&zs, &header), Z_OK);
    // The first 8 bytes are kept free for the magic and the length, which are filled in after the
    // stream.
    std::vector<uint8_t> out(8 + 256);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zs.avail_in = static_cast<uInt>(text.size());
    zs.next_out = out.data() + 8;
    zs.avail_out = 256;
    // Z_STREAM_END shows that one call wrote the whole stream, trailer included, so 256 bytes were
    // enough.
    ASSERT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    // 256 minus avail_out is what deflate wrote; the 8 header bytes come on top.
    out.resize(8 + 256 - zs.avail_out);
    deflateEnd(&zs);
    PutInt32(out, 0, FileManager::kContainerMagic);
    PutInt32(out, 4, static_cast<int32_t>(text.size()));
    EXPECT_EQ(FileManager::Decompress(out), text);
}

TEST_F(FileManagerContainerTest, PlainTextFallsBack) {
    const std::string json = "{\r\n    \"tiles\": []\r\n}";
    // The short texts sit around the header sizes: 2 bytes cannot hold a length, 4 hold just one
    // number, and 8 hold two but no stream.
    const std::string cases[] = {json, "", "ab", "abcd", "abcdefgh"};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        log.Clear();
        EXPECT_EQ(FileManager::Load(Bytes(text), text), text);
        EXPECT_TRUE(log.Contains(LogSeverity::Info, "Decompress failed, try if as not compressed"));
        EXPECT_FALSE(FileManager::Decompress(Bytes(text)).has_value());
    }
    // Bytes that are no container and no text to fall back on.
    log.Clear();
    EXPECT_FALSE(FileManager::Load(Bytes("xy"), std::nullopt).has_value());
    EXPECT_EQ(log.Count(LogSeverity::Exception), 1u);
}

// Once bytes are recognised as a container, in the newer or older form, damage must give no value
// even though Load is offered a fallback text. Otherwise binary data would reach the caller as
// level text.
TEST_F(FileManagerContainerTest, DamagedContainersAreRefusedNotReadAsText) {
    const std::string text = "{\"tiles\": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]}";
    const std::vector<uint8_t> good = Container(text);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"magic only", {0xEE, 0xFF, 0xCA, 0x00}});
    cases.push_back({"header only", std::vector<uint8_t>(good.begin(), good.begin() + 8)});
    // 20 bytes are the 8 of the container header, the 10 of a plain GZip header and 2 of
    // compressed data.
    cases.push_back({"cut in the stream", std::vector<uint8_t>(good.begin(), good.begin() + 20)});
    // A GZip stream ends with a 4-byte check value and a 4-byte length, so this cut leaves one
    // byte of that length.
    cases.push_back({"cut in the trailer", std::vector<uint8_t>(good.begin(), good.end() - 3)});
    {
        std::vector<uint8_t> b = good;
        // The stream itself stays intact in these four cases; only the stored length disagrees
        // with it.
        PutInt32(b, 4, static_cast<int32_t>(text.size()) + 100);
        cases.push_back({"length too large", b});
        PutInt32(b, 4, static_cast<int32_t>(text.size()) - 1);
        cases.push_back({"length too small", b});
        PutInt32(b, 4, -5);
        cases.push_back({"negative length", b});
        PutInt32(b, 4, INT32_MAX);
        cases.push_back({"length far above the limit", b});
    }
    {
        std::vector<uint8_t> b = good;
        // The check value fills the 4 bytes before the last 4, so the sixth byte from the end lies
        // inside it.
        b[b.size() - 6] ^= 0x55;  // the stream's check value
        cases.push_back({"check value wrong", b});
        b = good;
        b[8] = 'x';
        cases.push_back({"no GZip stream after the magic", b});
        b = good;
        b[19] ^= 0xFF;  // inside the compressed data
        cases.push_back({"stream data garbled", b});
    }
    {
        std::vector<uint8_t> b = OlderForm(text);
        PutInt32(b, 0, static_cast<int32_t>(text.size()) + 1);
        cases.push_back({"older form, length too large", b});
        b = OlderForm(text);
        // Ten bytes take away the 8-byte trailer and the last 2 bytes of compressed data.
        b.resize(b.size() - 10);
        cases.push_back({"older form, cut", b});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        EXPECT_FALSE(FileManager::Decompress(c.bytes).has_value());
        // The damaged bytes themselves serve as the fallback, as they would for a caller that read
        // the file as text.
        std::string asText(c.bytes.begin(), c.bytes.end());
        EXPECT_FALSE(FileManager::Load(c.bytes, asText).has_value());
        EXPECT_TRUE(log.Contains(LogSeverity::Info, "Failed to decompress, exception: "));
        EXPECT_TRUE(log.Contains(LogSeverity::Error, "damaged"));
    }
}

TEST_F(FileManagerContainerTest, TextsAboveTheLimitAreNotStored) {
    // One byte over the limit, the smallest text that has to be refused.
    std::string huge(static_cast<size_t>(FileManager::kMaxTextBytes) + 1, 'a');
    EXPECT_FALSE(FileManager::Compress(huge).has_value());
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "too large"));
    // Override is on, so an existing file cannot be the reason for the refusal.
    EXPECT_FALSE(FileManager::Save("huge", huge, FileManager::DirectoryType::GameDirectory,
                                   FileManager::FileType::LevelSave, true));
    EXPECT_FALSE(engine::FileSystem::Exists(GameFolder() + "/LevelSaveFiles/huge.bytes"));
}

}  // namespace

}  // namespace tilehop
