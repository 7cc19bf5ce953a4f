/*
 * Runs a tutorial as a sequence of steps read from XML, each with its own overlay, the event names
 * that open, complete or hide it, and a checkpoint flag. Loading appends steps; the sequencer then
 * tracks the shown step in m_current and the last completed one in m_previous, with -1 meaning
 * none. Changes of step are reported to the delegate, and the player object remembers that the
 * tutorial is passed. Mouse input and drawing reach only the overlay of the shown step, and none
 * while the sequencer is blocked.
 */
#include "play/Tutorial.h"

#include "core/Player.h"
#include "presentation/GuiBuilder.h"

#include <string_view>

namespace ZOR
{

namespace
{

// Empty parts are kept: "a|b" gives two names, while "a|" gives "a" and an empty name. Only an
// entirely empty text gives an empty list.
std::vector<std::string> SplitAtBars(const char* text)
{
    std::vector<std::string> names;
    std::string_view rest(text);
    if (rest.empty())
        return names;
    for (;;)
    {
        const std::size_t bar = rest.find('|');
        names.emplace_back(rest.substr(0, bar));
        if (bar == std::string_view::npos)
            break;
        rest.remove_prefix(bar + 1);
    }
    return names;
}

std::vector<std::string> ChildAttributes(const pugi::xml_node& list, const char* attribute)
{
    std::vector<std::string> values;
    for (const pugi::xml_node& child : list.children())
    {
        // Comments and stray text between the elements are skipped. An element without the
        // attribute still adds an empty string, so the list has one entry for each element.
        if (child.type() == pugi::node_element)
            values.emplace_back(child.attribute(attribute).value());
    }
    return values;
}

std::size_t ElementCount(const pugi::xml_node& node)
{
    std::size_t count = 0;
    for (const pugi::xml_node& child : node.children())
    {
        if (child.type() == pugi::node_element)
            ++count;
    }
    return count;
}

// The damage a step can carry within a well-formed file: lists too long for any tutorial and
// names too long for any event. Answers the reason, or an empty text.
std::string CheckStep(const pugi::xml_node& step, std::size_t index)
{
    using Limits = ZS_TUTORIAL_LIMITS;
    const std::string where = "step " + std::to_string(index) + ": ";
    for (const char* name : {"open", "compleat", "hide"})
    {
        const std::size_t length = std::string_view(step.attribute(name).value()).size();
        // Among the three names only "hide" begins with 'h'. It holds a whole list in one
        // attribute, so it is allowed the length of a full list, while the other two hold a single
        // event name.
        if (length > Limits::kMaxNameLength * (name[0] == 'h' ? Limits::kMaxNamesPerList : 1))
            return where + "attribute \"" + name + "\" is too long";
    }
    if (SplitAtBars(step.attribute("hide").value()).size() > Limits::kMaxNamesPerList)
        return where + "too many \"hide\" names";
    for (const char* list : {"enabled_elements", "disable_gui", "hide_gui"})
    {
        if (ElementCount(step.child(list)) > Limits::kMaxNamesPerList)
            return where + "too many entries in \"" + list + "\"";
    }
    return {};
}

} // namespace

ZCTutorialStep::ZCTutorialStep(int index, const pugi::xml_node& element, const ZCStringTable* strings)
    : m_index(index), m_open(element.attribute("open").value()),
      m_compleat(element.attribute("compleat").value()),
      m_hide(SplitAtBars(element.attribute("hide").value())),
      m_checkpoint(GuiBool(element.attribute("checkpoint").value())),
      m_enabled(ChildAttributes(element.child("enabled_elements"), "name")),
      m_disableGui(ChildAttributes(element.child("disable_gui"), "value")),
      m_hideGui(ChildAttributes(element.child("hide_gui"), "value"))
{
    if (const pugi::xml_node gui = element.child("GUI"))
    {
        // A step without a GUI element keeps an overlay that nothing was built into, and it still
        // takes its place in the sequence.
        BuildGui(m_overlay, gui, nullptr, "tutorial");
        LocalizeGui(&m_overlay.GetRoot(), strings);
    }
}

bool ZCTutorialStep::IsHiddenBy(const std::string& name) const
{
    for (const std::string& hide : m_hide)
    {
        if (hide == name)
            return true;
    }
    return false;
}

void ZCTutorial::ClearSteps()
{
    // The delegate hears of the shown step's end while it still exists, so nothing keeps it.
    HideStep();
    m_steps.clear();
    m_current = -1;
    m_previous = -1;
}

// Appends to the steps already present. The index passed to a new step is the count before it is
// added, so it equals the step's position: after three loaded steps the next one gets index 3. The
// size limits are checked in LoadFile, not here.
bool ZCTutorial::Load(const pugi::xml_node& element, const ZCStringTable* strings)
{
    if (ElementCount(element) == 0)
        return false;
    for (const pugi::xml_node& child : element.children())
    {
        if (child.type() != pugi::node_element)
            continue;
        m_steps.push_back(std::make_unique<ZCTutorialStep>(GetStepCount(), child, strings));
    }
    return true;
}

// Every check runs before Load is called, so a refused file leaves the existing steps as they
// were. The error text is written only on refusal and may be null.
bool ZCTutorial::LoadFile(const void* data, std::size_t size, const ZCStringTable* strings,
                          std::string* error)
{
    using Limits = ZS_TUTORIAL_LIMITS;
    const auto refuse = [error](const std::string& reason)
    {
        if (error != nullptr)
            *error = "tutorial file: " + reason;
        return false;
    };
    if (data == nullptr || size == 0)
        return refuse("empty");
    if (size > Limits::kMaxFileBytes)
        return refuse("larger than " + std::to_string(Limits::kMaxFileBytes) + " bytes");
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(data, size);
    if (!parsed)
        return refuse(std::string("not well-formed XML at byte ") + std::to_string(parsed.offset) + " (" +
                      parsed.description() + ")");
    const pugi::xml_node root = document.document_element();
    const std::size_t steps = ElementCount(root);
    if (steps == 0)
        return refuse("no steps");
    // The limit covers the steps already loaded together with those of this file. The index below
    // starts at the same count, so an error names the position the step would have had.
    if (m_steps.size() + steps > Limits::kMaxSteps)
        return refuse("more than " + std::to_string(Limits::kMaxSteps) + " steps");
    std::size_t index = m_steps.size();
    for (const pugi::xml_node& step : root.children())
    {
        if (step.type() != pugi::node_element)
            continue;
        const std::string reason = CheckStep(step, index++);
        if (!reason.empty())
            return refuse(reason);
    }
    return Load(root, strings);
}

void ZCTutorial::SetPlayer(ZCPlayer* player)
{
    m_player = player;
    m_current = -1;
    m_previous = -1;
}

ZCTutorialStep* ZCTutorial::GetStep(int index) const
{
    if (index < 0 || index >= GetStepCount())
        return nullptr;
    return m_steps[static_cast<std::size_t>(index)].get();
}

ZCTutorialStep* ZCTutorial::GetCurrentStep() const
{
    return GetStep(m_current);
}

// Counts from the last completed step, not from the shown one. With m_previous at 2 this is step
// 3, both before step 3 opens and while it is shown.
ZCTutorialStep* ZCTutorial::GetNextStep() const
{
    return GetStep(m_previous + 1);
}

bool ZCTutorial::IsDone() const
{
    return m_player != nullptr && m_player->IsTutorialPassed();
}

void ZCTutorial::MarkDone()
{
    if (m_player != nullptr)
        m_player->SetTutorialPassed(true);
}

// An invalid index leaves the shown step alone. Otherwise that step is hidden first, with
// m_current already cleared, so a delegate that calls back during OnStepHide finds no current
// step. Neither the player nor the passed flag is looked at here; GoToStep does that.
void ZCTutorial::StartStep(int index)
{
    ZCTutorialStep* step = GetStep(index);
    if (step == nullptr)
        return;
    if (ZCTutorialStep* shown = GetCurrentStep())
    {
        m_current = -1;
        if (m_delegate != nullptr)
            m_delegate->OnStepHide(shown);
    }
    m_current = index;
    if (m_delegate != nullptr)
        m_delegate->OnStepStart(step);
}

void ZCTutorial::GoToStep(int index)
{
    if (m_player == nullptr || IsDone() || index < 0)
        return;
    // Going past the end counts as completing the tutorial: with five steps, index 5 marks it
    // passed and shows nothing.
    if (index >= GetStepCount())
    {
        MarkDone();
        if (m_delegate != nullptr)
            m_delegate->OnTutorialComplete();
        return;
    }
    StartStep(index);
}

void ZCTutorial::CompleteStep()
{
    ZCTutorialStep* step = GetCurrentStep();
    if (step == nullptr || m_player == nullptr)
        return;
    // The indices change before the delegate hears, so a listener of the step's events that
    // calls back into the sequencer sees the step as completed.
    const bool last = m_current == GetStepCount() - 1;
    m_previous = m_current;
    m_current = -1;
    // The tutorial is marked passed before either report, so IsDone already answers true inside
    // OnStepComplete. The end of the step is reported before the end of the tutorial.
    if (last)
        MarkDone();
    if (m_delegate != nullptr)
        m_delegate->OnStepComplete(step);
    if (last && m_delegate != nullptr)
        m_delegate->OnTutorialComplete();
}

// m_previous stays as it is, so a hidden step is not completed: GetNextStep offers the same step
// again and its opening event can bring it back.
void ZCTutorial::HideStep()
{
    ZCTutorialStep* step = GetCurrentStep();
    if (step == nullptr)
        return;
    m_current = -1;
    if (m_delegate != nullptr)
        m_delegate->OnStepHide(step);
}

void ZCTutorial::Finish(bool)
{
    if (m_player == nullptr)
        return;
    CompleteStep();
    // If the shown step was the last one, CompleteStep has already marked and reported the end.
    // Returning here keeps OnTutorialComplete from being sent twice.
    if (IsDone())
        return;
    MarkDone();
    if (m_delegate != nullptr)
        m_delegate->OnTutorialComplete();
}

void ZCTutorial::RestartFromCheckpoint()
{
    if (m_player == nullptr)
        return;
    // A shown step is not its own restart point; the search begins one before it. With step 4
    // shown and the nearest checkpoint at 2, it tries 3, then 2, sets m_previous to 1 and starts
    // step 2. When no checkpoint is found, nothing changes.
    int from = m_current > 0 ? m_current - 1 : m_previous;
    if (from >= GetStepCount())
        from = GetStepCount() - 1;
    // Step 0 is never a restart point: the search stops at 1.
    for (int k = from; k >= 1; --k)
    {
        if (!m_steps[static_cast<std::size_t>(k)]->IsCheckpoint())
            continue;
        // StartStep does not touch m_previous, so it is moved back here; otherwise GetNextStep
        // would still point past the restarted step.
        m_previous = k - 1;
        if (!IsDone())
            StartStep(k);
        return;
    }
}

ZCGuiTree* ZCTutorial::ActiveOverlay() const
{
    ZCTutorialStep* step = GetCurrentStep();
    if (step == nullptr || m_blocked)
        return nullptr;
    return &step->GetOverlay();
}

bool ZCTutorial::OnMouseDown()
{
    ZCGuiTree* overlay = ActiveOverlay();
    return overlay != nullptr && overlay->OnMouseDown() != nullptr;
}

bool ZCTutorial::OnMouseMove()
{
    ZCGuiTree* overlay = ActiveOverlay();
    return overlay != nullptr && overlay->OnMouseMove() != nullptr;
}

bool ZCTutorial::OnMouseUp()
{
    ZCGuiTree* overlay = ActiveOverlay();
    if (overlay == nullptr)
        return false;
    const ZS_GUI_EVENT* answer = overlay->OnMouseUp();
    if (answer == nullptr)
        return false;
    // The engine's buttons answer a release with the click code; the skip button is the one
    // with the skip id. A widget that answers the release with code 3 itself counts as well.
    const bool skip =
        answer->code == kGuiEventEnter || (answer->code == kGuiEventClick && answer->id == kSkipButtonId);
    if (!skip)
        return false;
    // A false answer does not have to mean a refusal: the delegate may ask the player first and
    // call Finish later. The release counts as handled either way.
    if (m_delegate != nullptr && m_delegate->AskSkip())
        Finish(true);
    return true;
}

void ZCTutorial::Draw()
{
    if (ZCGuiTree* overlay = ActiveOverlay())
        overlay->Draw();
}

void ZCTutorial::LoadResources()
{
    // Covers the overlays of all steps, so a step can be shown later without loading at that
    // moment.
    for (const auto& step : m_steps)
        step->GetOverlay().LoadResources();
}

void ZCTutorial::ReleaseResources()
{
    for (const auto& step : m_steps)
        step->GetOverlay().ReleaseResources();
}

} // namespace ZOR
