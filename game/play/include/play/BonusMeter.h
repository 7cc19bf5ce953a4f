#pragma once

// The arithmetic of the level's bonus bar: one point per pair (or chain card) removed, the run
// of points since the last take from the stock, which a take costs unless the run was longer
// than the save threshold, and the runs of the takes kept for their undo. Once the bar is full
// it stays full until the next level start. A bar without a positive size is disabled: it
// takes no points, never fills and shows 0 percent. The heads-up-display panel of the bar
// drives it from the board's events and draws what it answers.

#include <deque>

class gcBonusMeter
{
public:
    // maxPoint: points that fill the bar (0 disables it); savePoint: a run of more points
    // than this survives a take. Starts the bar empty.
    void Configure(unsigned maxPoint, unsigned savePoint);

    // Level start: bar and run 0, no saved runs.
    void Reset();
    // A point; true when this point filled the bar.
    bool AddPoint();
    // An undone point; a full or empty bar is not taken back.
    void TakeBackPoint();
    // A take from the stock: the run is lost unless it was longer than the threshold.
    void StockTaken();
    // The undo of the last take: a run that survived becomes the run again; a lost one is
    // given back point by point. True when that filled the bar.
    bool StockTakeUndone();

    bool IsEnabled() const { return m_maxPoint > 0; }
    bool IsFull() const { return IsEnabled() && m_bar >= m_maxPoint; }
    unsigned GetBar() const { return m_bar; }
    unsigned GetRun() const { return m_run; }
    unsigned GetMaxPoint() const { return m_maxPoint; }
    unsigned GetSavePoint() const { return m_savePoint; }
    std::size_t GetSavedRunCount() const { return m_savedRuns.size(); }
    // bar / max x 100; 0 for a disabled bar.
    float GetPercent() const;

private:
    unsigned m_maxPoint = 0;
    unsigned m_savePoint = 0;
    unsigned m_bar = 0;
    unsigned m_run = 0;
    std::deque<unsigned> m_savedRuns; // used at its back
};
