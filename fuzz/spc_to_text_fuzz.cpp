// Fuzz target: any bytes as an SPC file, converted to speech text in memory.
//
// Properties, each an abort when broken:
// - a refused file (shorter than the head) reports exactly one error and begins no output;
// - an accepted file reports no error, and when it reported no warning and its records hold
//   nothing that the text would read as its own markup, its text and unknown data convert
//   back into the very same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/text_encoding.h"
#include "speech_core/byte_conversions.h"
#include "speech_core/speech_format.h"

namespace {

void check(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", property);
  std::abort();
}

// True when the bytes behind the head, read with the text key taken off, hold nothing
// that the text-to-SPC conversion gives a meaning: a record tag, a marker, a piece end
// marker. Looks at more than the record texts (record heads and unknown data too), so it
// may pass over a file that would come back; it never lets one through that would not.
bool plainRecordTexts(const std::uint8_t* data, std::size_t size) {
  std::string plain(size - speech::kSpcHeadSize, '\0');
  for (std::size_t i = speech::kSpcHeadSize; i < size; ++i)
    plain[i - speech::kSpcHeadSize] = static_cast<char>(data[i] ^ (speech::kSpcTextKey & 0xFF));
  for (std::string_view markup : {speech::kLineTag, speech::kMarker.substr(0, 6),
                                  std::string_view("XNXNX"), std::string_view("XSXSX")})
    if (plain.find(markup) != std::string::npos) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  speech::MemoryOutput text, unknown;
  speech::NumberCodec codec;
  platform::ReportLog reported;
  const bool accepted =
      speech::spcBytesToText(data, size, "fuzz.spc", "fuzz.txt", text, unknown, codec, reported);
  if (!accepted) {
    check(reported.count(platform::Severity::kError) == 1 && reported.problems().size() == 1,
          "a refused SPC file reports one error and nothing else");
    check(!text.begun() && !unknown.begun(), "a refused SPC file begins no output");
    return 0;
  }
  check(reported.count(platform::Severity::kError) == 0, "an accepted SPC file reports no error");
  if (reported.count(platform::Severity::kWarning) > 0 || !plainRecordTexts(data, size)) return 0;

  const std::string& textBytes = text.bytes();
  const auto* textData = reinterpret_cast<const unsigned char*>(textBytes.data());
  if (platform::detectEncoding(textData, textBytes.size()) != platform::TextEncoding::kPlain)
    return 0;
  // Back with the file itself as the original, and as written without it.
  for (const bool asWritten : {false, true}) {
    speech::MemoryOutput spc;
    speech::SpeechValues values;
    platform::ReportLog back;
    speech::TextToSpcInputs inputs;
    inputs.textName = "fuzz.txt";
    inputs.unknownDataName = "fuzz.ext";
    if (unknown.begun()) inputs.unknownData = unknown.bytes();
    inputs.originalName = "fuzz.spc";
    inputs.original.emplace(reinterpret_cast<const char*>(data), size);
    inputs.asWritten = asWritten;
    check(speech::textBytesToSpc(textData, textBytes.size(), "fuzz.txt", spc, inputs, values, back),
          "the text of an accepted SPC file converts back");
    check(spc.bytes() == std::string_view(reinterpret_cast<const char*>(data), size),
          "an accepted SPC file comes back byte for byte through its text");
  }
  return 0;
}
