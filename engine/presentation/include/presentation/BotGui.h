#pragma once

// The widget fades among the delayed animators. ZCBot_GuiShow hides its widget subtree at
// construction and, once its delay is over, shows it and fades its alpha from 0 to 1;
// ZCBot_GuiHide fades from 1 to 0 and hides the subtree at the end (at once for a time of 0).
// The fade is a ZCBot_LerpTick<float> in the animator's inner list. The widget is observed and
// must outlive the animator.

#include "presentation/Bot.h"

namespace ZOR
{

class ZC_GUI_OBJECT;

class ZCBot_GuiShow : public ZCBot
{
public:
    // time: seconds of the fade; 0 still fades, reaching alpha 1 one tick after the fade starts.
    ZCBot_GuiShow(ZC_GUI_OBJECT& widget, float time, float startDelay);

protected:
    void OnStart() override;
    int Tick(float seconds) override;
    // Visible at alpha 1 now; a fade already running goes on.
    void Skip() override;

private:
    ZC_GUI_OBJECT* m_widget;
    float m_time;
};

class ZCBot_GuiHide : public ZCBot
{
public:
    ZCBot_GuiHide(ZC_GUI_OBJECT& widget, float time, float startDelay);

protected:
    void OnStart() override;
    int Tick(float seconds) override;
    // Alpha 0 and hidden now.
    void Skip() override;

private:
    ZC_GUI_OBJECT* m_widget;
    float m_time;
};

} // namespace ZOR
