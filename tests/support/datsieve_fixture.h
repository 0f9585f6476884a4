// datsieve's test fixture: a window host that records what a Decode run shows and what its
// Open dialog is offered.
#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/picture.h"
#include "platform/window/window_host.h"

namespace testutil {

// Everything a Decode run hands to its window.
struct RunRecorder {
  std::vector<platform::Picture> pictures;
  std::vector<std::pair<std::string, std::string>> messages;  // caption, text
  std::vector<platform::MessageIcon> icons;                   // of each message
  int quitRequests = 0;
  // "repaint", "box <caption>" and "quit", in the order they came.
  std::vector<std::string> events;
  // The Open dialog: what it returns, and of each call "<description> <pattern>|<offered>".
  std::optional<platform::ChosenFile> chosenFile;
  std::vector<std::string> dialogs;

  platform::WindowHost host() {
    platform::WindowHost recording;
    recording.showPicture = [this](const platform::Picture& picture) {
      pictures.push_back(picture);
      events.push_back("repaint");
    };
    recording.showMessage = [this](const std::string& caption, const std::string& text,
                                   platform::MessageIcon icon) {
      messages.emplace_back(caption, text);
      icons.push_back(icon);
      events.push_back("box " + caption);
    };
    recording.chooseFile = [this](const platform::FileFilter& filter, const std::string& offered) {
      dialogs.push_back(filter.description + " " + filter.pattern + "|" + offered);
      return chosenFile;
    };
    recording.requestQuit = [this] {
      ++quitRequests;
      events.push_back("quit");
    };
    return recording;
  }

  // The lines of the "Decode" box that ends a run with problems; none without that box.
  std::vector<std::string> decodeReports() const {
    std::vector<std::string> lines;
    for (const auto& [caption, text] : messages) {
      if (caption != "Decode") continue;
      std::istringstream in(text);
      for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    return lines;
  }
};

}  // namespace testutil
