#pragma once
// The on-screen log viewer that the developer console opens ("Show Reporter"). The platform
// provides the viewer itself by deriving from this; the console only finds it among its children
// and calls Show.
#include "engine/Component.h"

class LogViewer : public engine::Component {
public:
    virtual void Show() { m_Shown = true; }
    virtual void Hide() { m_Shown = false; }
    bool isShown() const { return m_Shown; }

private:
    bool m_Shown = false;
};
