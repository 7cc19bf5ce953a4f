#pragma once

// The score multiplier: a reservoir of time that every scoring move fills and every frame
// drains. The multiplier is the number of steps the reservoir covers: step k needs "actions per
// step" moves of d(k) = T - (k - 1) * D seconds each, so higher steps need more moves for the
// same time. The level's game process owns one, reads the level when it scores, calls OnAction
// after every scored move and shows the level and the fraction of the current step.
//
// Settings under which a step has no positive duration (no actions per step, a step time of 0,
// or a decrease that eats the step time) end the steps there: the multiplier stops at the last
// step with a positive duration, and stays 1 when even the first has none.

class gcMultipler
{
public:
    // actionsPerStep: "action_to_multipler"; stepTime: "time_reduction", the seconds one move
    // adds at multiplier 1; decrease: "time_decrease", seconds less per move for each higher step.
    void Set(int actionsPerStep, float stepTime, float decrease);
    void Reset();

    int GetMultiplier() const { return m_level; }
    // How far the reservoir reaches into the current step, 0..1.
    float GetFraction() const { return m_fraction; }
    // Seconds left in the reservoir.
    float GetRemaining() const { return m_remaining; }

    // A scored move adds d(level) seconds; the level itself follows on the next Tick, so two
    // moves in one frame add the same amount.
    void OnAction();
    // Once a frame: drains gFrameTime seconds. True when the level or the fraction changed; a
    // changed level brings the fraction up to date only on the next frame.
    bool Tick();

private:
    struct Place
    {
        int level = 1;
        float base = 0.0f; // reservoir seconds below the level's step, S(level - 1)
        float span = 0.0f; // the level's step, A * d(level); 0 or less when it has none
    };

    float StepTime(int step) const;
    float StepSpan(int step) const;
    Place Locate(float remaining) const;
    bool RecomputeLevel();

    int m_actionsPerStep = 0;
    float m_stepTime = 0.0f;
    float m_decrease = 0.0f;
    int m_level = 1;
    float m_fraction = 0.0f;
    float m_remaining = 0.0f;
};
