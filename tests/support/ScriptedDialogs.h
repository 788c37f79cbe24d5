#pragma once

#include "Dialogs.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessograph {

// Dialogs for tests: records every box shown and every question asked, in order, and answers
// from what the test scripted.
class ScriptedDialogs : public Dialogs
{
public:
    void ShowMessage(const std::string& text) override { Messages.push_back(text); }
    void ShowError(const std::string& text) override { Errors.push_back(text); }

    // Answers with the next of FileNames, or with Cancel once none is left.
    std::optional<std::string> AskFileName(FileDialog dialog, const std::string& filter) override
    {
        FileNameQuestions.push_back({ dialog, filter });
        return Next(FileNames);
    }

    // Answers with the next of Texts, or with Cancel once none is left.
    std::optional<std::string> AskText(
        const std::string& caption, const std::string& prompt) override
    {
        TextQuestions.push_back({ caption, prompt });
        return Next(Texts);
    }

    // Answers with the next of Confirmations, or with No once none is left.
    bool Confirm(const std::string& question) override
    {
        Questions.push_back(question);
        return Next(Confirmations);
    }

    // Answers with what the next of FontChanges makes of the opened font, or with Cancel once
    // none is left.
    std::optional<FontChoice> AskFont(const FontChoice& font) override
    {
        FontsOpened.push_back(font);
        const auto change = Next(FontChanges);
        return change ? change(font) : std::nullopt;
    }

    // Answers with the next of Colours, or with Cancel once none is left.
    std::optional<Pixel> AskColour(Pixel colour) override
    {
        ColoursOpened.push_back(colour);
        return Next(Colours);
    }

    // Answers with the next of Folders, or with Cancel once none is left.
    std::optional<std::string> AskFolder(
        const std::string& prompt, const std::string& preselected) override
    {
        FolderQuestions.push_back({ prompt, preselected });
        return Next(Folders);
    }

    std::vector<std::string> Messages;
    std::vector<std::string> Errors;

    // The error boxes that action shows, leaving out those shown before it.
    std::vector<std::string> ErrorsOf(const std::function<void()>& action)
    {
        const auto before = static_cast<std::ptrdiff_t>(Errors.size());
        action();
        return { Errors.begin() + before, Errors.end() };
    }

    struct TextQuestion
    {
        std::string Caption;
        std::string Prompt;
        bool operator==(const TextQuestion&) const = default;
    };
    std::deque<std::optional<std::string>> Texts;
    std::vector<TextQuestion> TextQuestions;

    std::deque<bool> Confirmations;
    std::vector<std::string> Questions;

    struct FileNameQuestion
    {
        FileDialog Dialog;
        std::string Filter;
        bool operator==(const FileNameQuestion&) const = default;
    };
    std::deque<std::optional<std::string>> FileNames;
    std::vector<FileNameQuestion> FileNameQuestions;

    // What the person does in the font dialog: takes the font it opened with and gives what OK
    // gives, or nothing for Cancel. A change that leaves the colour alone picked none.
    std::deque<std::function<std::optional<FontChoice>(FontChoice)>> FontChanges;
    std::vector<FontChoice> FontsOpened;

    std::deque<std::optional<Pixel>> Colours;
    std::vector<Pixel> ColoursOpened;

    struct FolderQuestion
    {
        std::string Prompt;
        std::string Preselected;
        bool operator==(const FolderQuestion&) const = default;
    };
    std::deque<std::optional<std::string>> Folders;
    std::vector<FolderQuestion> FolderQuestions;

private:
    // The next scripted answer; once none is left, the empty one: Cancel, or No.
    template <typename Answer> static Answer Next(std::deque<Answer>& answers)
    {
        if (answers.empty())
            return Answer {};
        Answer answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }
};

} // namespace tessograph
