/*
 * Abstract calls through which game code asks the platform for dialogs, sharing and mail. They all
 * return nothing and take no callback, so a caller learns neither the outcome nor, for
 * ShowConfirm, which button was pressed.
 */
#pragma once
// Native dialogs and sharing of the device platform.
#include <string>

namespace Root {

class IPlatformNative {
public:
    virtual ~IPlatformNative() = default;
    virtual void Share(const std::string& subject, const std::string& text) = 0;
    // A class overriding just one Share overload hides the other from callers using that class
    // directly.
    virtual void Share(const std::string& subject, const std::string& text, const std::string& imagePath) = 0;
    virtual void ShowPreloader(const std::string& title, const std::string& message) = 0;
    virtual void HidePreloader() = 0;
    virtual void SendMail(const std::string& to, const std::string& subject, const std::string& body) = 0;
    virtual void ShowConfirm(const std::string& title, const std::string& message, const std::string& yes,
                             const std::string& no) = 0;
    virtual void ShowAlert(const std::string& title, const std::string& message, const std::string& ok) = 0;
};

}  // namespace Root
