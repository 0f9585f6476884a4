/*
 * A translated speech text is converted in memory to SPC bytes, and the records of that result are
 * compared one by one with the original's. Texts that differ become translations, except where
 * either side is empty, which gives a warning instead. Problems from the conversion pass through a
 * reporter that rewords their ending for an export.
 */
#include "po_exchange/text_translations.h"

#include <string_view>

#include "po_exchange/spc_export.h"
#include "speech_core/output_block.h"
#include "speech_core/spc_from_original.h"

namespace po {
namespace {

// Passes problems on to `to`, the closing words of the conversion's refusals ("no SPC file
// was written") made to speak of the export; steps are dropped.
class ExportWording final : public platform::Reporter {
 public:
  // The target reporter is held by reference and must outlive this object; the closing is kept as
  // a copy and brings its own leading "; ".
  ExportWording(platform::Reporter& to, std::string closing)
      : to_(to), closing_(std::move(closing)) {}

 protected:
  void onProblem(platform::Severity severity, std::string_view message) override {
    constexpr std::string_view kConversionClosing = "; no SPC file was written";
    std::string text(message);
    // Only a message with exactly this ending changes: "bad tag; no SPC file was written" becomes
    // "bad tag; a.spc was not exported" when that is the closing. Others pass word for word.
    if (text.ends_with(kConversionClosing))
      text.replace(text.size() - kConversionClosing.size(), kConversionClosing.size(), closing_);
    switch (severity) {
      case platform::Severity::kError:
        return to_.error(text);
      case platform::Severity::kWarning:
        return to_.warning(text);
      case platform::Severity::kNote:
        return to_.note(text);
    }
  }

 private:
  platform::Reporter& to_;
  std::string closing_;
};

}  // namespace

bool translationsFromText(const unsigned char* text, std::size_t size, const std::string& textPath,
                          const speech::TextToSpcInputs& inputs, const speech::SpcLayout& layout,
                          std::vector<std::string>& translations, platform::Reporter& reporter) {
  ExportWording worded(reporter, "; " + inputs.originalName + " was not exported");
  speech::MemoryOutput converted;
  speech::SpeechValues values;
  if (!speech::textBytesToSpc(text, size, textPath, converted, inputs, values, worded))
    return false;
  const auto* original = reinterpret_cast<const unsigned char*>(inputs.original->data());
  const auto* spc = reinterpret_cast<const unsigned char*>(converted.bytes().data());
  const speech::SpcLayout convertedLayout = speech::readSpcLayout(spc, converted.bytes().size());
  // The conversion against the original keeps its records: anything else is a fault here.
  if (convertedLayout.records.size() != layout.records.size()) {
    // This goes straight to the caller's reporter, so the message spells out the export's closing
    // itself.
    reporter.error(textPath + ": the conversion gave " +
                   std::to_string(convertedLayout.records.size()) + " records where " +
                   inputs.originalName + " has " + std::to_string(layout.records.size()) + "; " +
                   inputs.originalName + " was not exported");
    return false;
  }
  // Earlier contents are dropped and each record starts untranslated. Records are paired by
  // position, which the equal counts checked above make possible.
  translations.assign(layout.records.size(), std::string());
  for (std::size_t i = 0; i < layout.records.size(); ++i) {
    std::string now = speech::originalRecordText(spc, convertedLayout.records[i]);
    const std::string was = speech::originalRecordText(original, layout.records[i]);
    // A text translated by the same words, such as "OK" by "OK", also ends here and stays empty,
    // like an untranslated one.
    if (now == was) continue;
    const std::string tag = lineTag(layout.records[i].lineNumber);
    // Two empty texts were equal and have already been skipped, so exactly one side is empty in
    // each of the two warnings.
    if (was.empty())
      reporter.warning(textPath + ": " + tag + " holds text where the record of " +
                       inputs.originalName +
                       " is empty; a PO file holds no entry for an empty record, so this text is "
                       "left out: put it in the game with spcforge");
    else if (now.empty())
      reporter.warning(textPath + ": " + tag +
                       " is empty where the original holds text; a PO file cannot hold an empty "
                       "translation, so the entry stays untranslated");
    else
      translations[i] = std::move(now);
  }
  // Records left out with a warning do not make the call fail.
  return true;
}

}  // namespace po
