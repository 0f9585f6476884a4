#include <cstdio>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "speech_core/conversions.h"
#include "speech_core/speech_format.h"
#include "speech_core/staged_output.h"

namespace speech {
namespace {

enum class RecordsEnd { kAtFileEnd, kOutOfSequence, kBytesLeft };

void replaceLastThree(std::string& path, const char* with) { path.replace(path.size() - 3, 3, with); }

bool endsWithNoCase(const std::string& name, const char* suffix3) {
  for (int i = 0; i < 3; ++i) {
    char c = name[name.size() - 3 + static_cast<std::size_t>(i)];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != suffix3[i]) return false;
  }
  return true;
}

// Puts `output`, the file `path`, in place; an earlier file of other contents that it kept
// gets a note.
bool commitKeeping(StagedOutput& output, const std::string& path, platform::Reporter& reporter,
                   std::string& error) {
  const bool committed = output.commit(error);
  if (!output.keptAs().empty())
    reporter.note(path + ": the file there held other contents; they were kept as " +
                  platform::nameOf(output.keptAs()));
  return committed;
}

void appendMarkerLine(std::string& out, std::string_view label, std::string_view value = {}) {
  out += kMarker;
  out += label;
  out += value;
  out += kMarker;
  out += kCrLf;
}

}  // namespace

bool spcToText(SpeechSession& session, platform::Reporter& reporter) {
  const std::string input = session.pathBuffer;
  auto fail = [&](const std::string& message) {
    reporter.error(message);
    return false;
  };
  if (input.size() < 3) return fail(input + ": the name is too short to name an SPC file");
  // The outputs take the input's name with its last three characters replaced: an input
  // that already ends so would be overwritten by its own conversion.
  if (endsWithNoCase(input, "txt") || endsWithNoCase(input, "ext"))
    return fail(input + ": the name ends in \"" + input.substr(input.size() - 3) +
                "\", which the conversion's own output would take over");

  std::vector<unsigned char> spc;
  std::string error;
  if (!platform::readWholeFile(input, spc, error)) return fail(error);
  const std::size_t size = spc.size();
  if (size < kSpcHeadSize)
    return fail(input + ": too short for an SPC file (" + std::to_string(size) +
                " bytes; the head alone takes 5)");

  std::vector<std::string> warnings;
  NumberCodec& codec = session.codec;
  replaceLastThree(session.pathBuffer, "txt");
  const std::string textPath = session.pathBuffer;

  StagedOutput output(EarlierFile::kKeep);
  if (!output.open(textPath, size + size / 4 + 256 + textPath.size(), error)) return fail(error);
  std::string& text = output.block();
  appendMarkerLine(text, kSpeechStart);
  appendMarkerLine(text, kFileNameLabel, textPath);
  appendMarkerLine(text, kHeaderLabel, std::to_string(spc[0]));
  bytesToNumber(codec, spc[1], spc[2], spc[3], spc[4]);
  const std::int32_t lineCount = codec.numberRegister;
  appendMarkerLine(text, kLineCountLabel, std::to_string(lineCount));
  if (lineCount < 0 || lineCount > 9999)
    warnings.push_back(input + ": line count " + std::to_string(lineCount) +
                              " lies outside 0..9999; the text cannot carry it back exactly");

  std::uint32_t expected = 0;
  if (size > kSpcHeadSize) {
    bytesToNumber(codec, spc[5], size > kSpcHeadSize + 1 ? spc[6] : 0, 0, 0);
    expected = static_cast<std::uint32_t>(codec.numberRegister);
  }
  bool warnedLineNumber = false;
  RecordsEnd end = RecordsEnd::kAtFileEnd;
  std::size_t p = kSpcHeadSize;
  while (p + 1 < size) {
    bytesToNumber(codec, spc[p], spc[p + 1], 0, 0);
    const std::uint32_t lineNumber = static_cast<std::uint32_t>(codec.numberRegister);
    // A record out of sequence, or one whose length field or text runs past the end of
    // the file, ends the records: from its first byte on, the bytes are unknown data.
    if (lineNumber != expected || size - p < kRecordFixedSize) {
      end = RecordsEnd::kOutOfSequence;
      break;
    }
    numberToDigits(codec);
    const unsigned char digits[4] = {codec.fieldBuffer[0], codec.fieldBuffer[1],
                                     codec.fieldBuffer[2], codec.fieldBuffer[3]};
    bytesToNumber(codec, spc[p + 2], spc[p + 3], spc[p + 4], spc[p + 5]);
    const std::uint32_t length = static_cast<std::uint32_t>(codec.numberRegister);
    if (length > size - p - kRecordFixedSize) {
      end = RecordsEnd::kOutOfSequence;
      break;
    }
    ++expected;
    if (lineNumber > 9999 && !warnedLineNumber) {
      warnedLineNumber = true;
      warnings.push_back(input + ": line number " + std::to_string(lineNumber) +
                                " is 10000 or more; the text keeps only its last four digits");
    }
    if (length > kMaxTextLength)
      warnings.push_back(input + ": the text of line " + std::to_string(lineNumber) +
                                " has " + std::to_string(length) +
                                " bytes, more than an SPC file written back can hold");
    text += kLineTag;
    text.append(reinterpret_cast<const char*>(digits), 4);
    text += ']';
    p += kRecordFixedSize;
    appendKeyed(text, spc.data() + p, length, kSpcTextKey & 0xFF);
    p += length;
    text += kCrLf;
    if (!output.flushIfFull(error)) return fail(error);
    if (p < size && p + 5 >= size) {
      end = RecordsEnd::kBytesLeft;
      break;
    }
  }
  // A byte the record loop never reaches (the last of a 6-byte file) is unknown data too.
  if (end == RecordsEnd::kAtFileEnd && p < size) end = RecordsEnd::kBytesLeft;

  // Both outputs are complete before either takes its place: an earlier file is moved to
  // a backup name only when its successor is ready.
  StagedOutput unknown(EarlierFile::kKeep);
  if (end != RecordsEnd::kAtFileEnd) {
    appendMarkerLine(text, end == RecordsEnd::kOutOfSequence ? kUnknownDataUpper : kUnknownDataMixed);
    replaceLastThree(session.pathBuffer, "ext");
    if (!unknown.open(session.pathBuffer, size - p, error)) {
      session.pathBuffer = textPath;
      return fail(error);
    }
    unknown.block().append(reinterpret_cast<const char*>(spc.data() + p), size - p);
  }
  text += kMarker;
  text += kSpeechFinish;
  text += kMarker;
  if (end != RecordsEnd::kAtFileEnd && !commitKeeping(unknown, session.pathBuffer, reporter, error)) {
    session.pathBuffer = textPath;
    return fail(error);
  }
  if (!commitKeeping(output, textPath, reporter, error)) return fail(error);
  for (const std::string& warning : warnings) reporter.warning(warning);
  return true;
}

}  // namespace speech
