// Test seam for the message function: records every message and answers with scripted buttons.
#pragma once

#include "util/MessageBox.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

struct RecordedMessage {
    std::string text;
    uint16_t options = 0;
    std::optional<MessageBounds> bounds;
};

// Installs itself for its lifetime and puts the previous function back when it goes.
class MessageRecorder {
public:
    MessageRecorder()
        : previous(SetMessageFunction([this](std::string_view text, uint16_t options,
                                             const std::optional<MessageBounds>& bounds) {
              messages.push_back({std::string(text), options, bounds});
              if (answers.empty())
                  return (options & mfOKButton) ? cmOK : cmCancel;
              uint16_t answer = answers.front();
              answers.pop_front();
              return answer;
          }))
    {
    }
    ~MessageRecorder() { SetMessageFunction(std::move(previous)); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // The next messages are answered with these commands, in order; then OK where offered, else Cancel.
    void Answer(std::initializer_list<uint16_t> commands) { answers.insert(answers.end(), commands); }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const RecordedMessage& message : messages)
            texts.push_back(message.text);
        return texts;
    }

    std::vector<RecordedMessage> messages;

private:
    std::deque<uint16_t> answers;
    MessageFunction previous;
};
