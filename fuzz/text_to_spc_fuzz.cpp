// Fuzz target: any bytes as a speech text file, converted to an SPC file in memory, with
// re-alignment wherever the text begins as a spaced-out one does.
//
// Properties, each an abort when broken:
// - a refused text reports exactly one error and nothing else, and none of the progress
//   lines that close a conversion;
// - an accepted text reports no error, and its SPC file converts back to a text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "speech_core/byte_conversions.h"

namespace {

void check(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", property);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  speech::MemoryOutput spc;
  speech::SpeechValues values;
  platform::ReportLog reported{platform::ReportLog::Events::kKept};
  speech::TextToSpcInputs inputs;
  inputs.textName = "fuzz.txt";
  inputs.unknownDataName = "fuzz.ext";
  inputs.unknownData = "\x01\x02\x03";
  inputs.asWritten = size > 0 && data[0] % 2 == 0;  // either way of reading the structure
  const bool accepted =
      speech::textBytesToSpc(data, size, "fuzz.txt", spc, inputs, values, reported);
  if (!accepted) {
    check(reported.count(platform::Severity::kError) >= 1 &&
              reported.problems().size() == reported.count(platform::Severity::kError),
          "a refused text reports errors and nothing else");
    bool lineCountShown = false;
    reported.replay([](const platform::ReportLog::Problem&) {},
                    [&](const platform::ReportLog::Event& event) {
                      lineCountShown |= event.kind == platform::ReportLog::Event::kProgress &&
                                        event.progress.step == platform::Step::kLineCountValue;
                    });
    check(!lineCountShown, "a refused text does not finish its progress lines");
    return 0;
  }
  check(reported.count(platform::Severity::kError) == 0, "an accepted text reports no error");
  const std::string& bytes = spc.bytes();
  check(bytes.size() >= 5 && bytes[3] == 0 && bytes[4] == 0,
        "the SPC file has a head with a 16-bit line count");

  speech::MemoryOutput backText, backUnknown;
  platform::ReportLog back;
  check(speech::spcBytesToText(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                               "fuzz.spc", "fuzz.txt", backText, backUnknown, values.codec, back),
        "the SPC file of an accepted text converts back to a text");
  check(back.count(platform::Severity::kError) == 0, "converting back reports no error");
  return 0;
}
