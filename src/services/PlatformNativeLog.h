/*
 * The overrides hand their name and arguments to Log, which formats them with Line; the three
 * derived classes differ just in the platform name they pass up. No operation reports a result, so
 * a caller of ShowConfirm gets no answer about which button was chosen.
 */
#pragma once
// Placeholders of the native platform (Android, iOS, the editor): every operation only logs its
// name and its texts joined by " : ", behind the platform's name. Nothing builds them.
#include <initializer_list>
#include <string>
#include <string_view>

#include "services/IPlatformNative.h"

namespace Root {

class PlatformNativeLog : public IPlatformNative {
public:
    explicit PlatformNativeLog(std::string platform) : m_Platform(std::move(platform)) {}

    // The braced list holds views into the caller's strings, not copies. That works because Line
    // copies the characters into its own string before the call ends.
    void Share(const std::string& subject, const std::string& text) override { Log("Share", {subject, text}); }
    void Share(const std::string& subject, const std::string& text, const std::string& imagePath) override {
        Log("Share", {subject, text, imagePath});
    }
    void ShowPreloader(const std::string& title, const std::string& message) override {
        Log("ShowPreloader", {title, message});
    }
    // With no texts the separator is left out as well: on iOS the line is just "iOS
    // HidePreloader".
    void HidePreloader() override { Log("HidePreloader", {}); }
    void SendMail(const std::string& to, const std::string& subject, const std::string& body) override {
        Log("SendMail", {to, subject, body});
    }
    void ShowConfirm(const std::string& title, const std::string& message, const std::string& yes,
                     const std::string& no) override {
        Log("ShowConfirm", {title, message, yes, no});
    }
    void ShowAlert(const std::string& title, const std::string& message, const std::string& ok) override {
        Log("ShowAlert", {title, message, ok});
    }

    // "<platform> <operation> : text1 : text2 ..." (the line that is logged).
    std::string Line(std::string_view operation, std::initializer_list<std::string_view> texts) const;

private:
    void Log(std::string_view operation, std::initializer_list<std::string_view> texts) const;
    // Set once by the derived class's constructor and put in front of the lines this object logs.
    std::string m_Platform;
};

class PlatformNativeAndroid : public PlatformNativeLog {
public:
    PlatformNativeAndroid() : PlatformNativeLog("Android") {}
};

class PlatformNativeIOS : public PlatformNativeLog {
public:
    PlatformNativeIOS() : PlatformNativeLog("iOS") {}
};

class PlatformNativeEditor : public PlatformNativeLog {
public:
    PlatformNativeEditor() : PlatformNativeLog("Editor") {}
};

}  // namespace Root
