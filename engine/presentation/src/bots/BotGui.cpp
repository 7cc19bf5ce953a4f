/*
 * Fades a widget and its subtree in or out after a delay. OnStart puts a fade bot into the inner
 * list, Tick waits for that list to empty, and Skip sets the end values directly.
 */
#include "presentation/BotGui.h"

#include <memory>

#include "presentation/GuiObject.h"

namespace ZOR
{

namespace
{

void SetSubtreeAlpha(void* widget, const float* alpha)
{
    static_cast<ZC_GUI_OBJECT*>(widget)->SetAlphaRecursive(*alpha);
}

void AddFade(ZCBotList& list, ZC_GUI_OBJECT& widget, float from, float to, float time)
{
    list.Add(std::make_unique<ZCBot_LerpTick<float>>(time, &from, &to, &widget, &SetSubtreeAlpha, 0.0f));
}

} // namespace

ZCBot_GuiShow::ZCBot_GuiShow(ZC_GUI_OBJECT& widget, float time, float startDelay)
    : ZCBot(startDelay), m_widget(&widget), m_time(time)
{
    // Hidden at construction, so the widget stays out of sight during the start delay.
    m_widget->SetVisible(false);
    m_widget->SetAlphaRecursive(0.0f);
}

void ZCBot_GuiShow::OnStart()
{
    m_widget->SetVisible(true);
    m_widget->SetAlphaRecursive(0.0f);
    AddFade(Inner(), *m_widget, 0.0f, 1.0f, m_time);
}

int ZCBot_GuiShow::Tick(float)
{
    return Inner().IsEmpty() ? kAnswerFinished : 0;
}

void ZCBot_GuiShow::Skip()
{
    m_widget->SetVisible(true);
    m_widget->SetAlphaRecursive(1.0f);
}

ZCBot_GuiHide::ZCBot_GuiHide(ZC_GUI_OBJECT& widget, float time, float startDelay)
    : ZCBot(startDelay), m_widget(&widget), m_time(time)
{
}

void ZCBot_GuiHide::OnStart()
{
    // With no time to fade, the end state is set at once and no fade is added.
    if (m_time <= 0.0f)
    {
        Skip();
        return;
    }
    m_widget->SetAlphaRecursive(1.0f);
    AddFade(Inner(), *m_widget, 1.0f, 0.0f, m_time);
}

int ZCBot_GuiHide::Tick(float)
{
    if (!Inner().IsEmpty())
        return 0;
    // Hidden only after the fade has left the list; any earlier and the fade would not be seen.
    m_widget->SetVisible(false);
    return kAnswerFinished;
}

void ZCBot_GuiHide::Skip()
{
    m_widget->SetAlphaRecursive(0.0f);
    m_widget->SetVisible(false);
}

} // namespace ZOR
