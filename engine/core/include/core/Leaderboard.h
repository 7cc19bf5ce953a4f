#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <pugixml.hpp>

namespace ZOR
{

class ZCResourceRepository;

// The platform leaderboard ids by the game's names for them ("money",
// "score"), read from the edition's leaderboard XML. Owned by the game's
// services.
class ZCLeaderboardTable
{
public:
    // Acquires the XML through the repository and reads it. A file that
    // cannot be loaded ends the program (CheckXmlLoaded).
    void LoadXml(const std::string& fileName, ZCResourceRepository& repository);
    // The same through the application's repository.
    void LoadXml(const std::string& fileName);
    // Under the document's root, one element per leaderboard with "name" and
    // "leaderboard_id"; elements lacking either are skipped, and for a name
    // given twice the first wins.
    void Read(const pugi::xml_document& document);

    // The id, or "" for an unknown name.
    const std::string& GetId(const std::string& name) const;
    std::size_t Size() const { return mIds.size(); }

private:
    std::map<std::string, std::string> mIds;
};

// Told about the platform's game-centre views. Nothing on this platform calls it.
class ZCGameCenter_Delegate
{
public:
    virtual ~ZCGameCenter_Delegate() = default;
    virtual void OnGameCenterSignedIn() = 0;
    virtual void OnGameCenterClosed() = 0;
};

// The platform's achievements and leaderboards service. This platform has
// none: signing in always succeeds and every other request does nothing.
// One instance, made on first use, living until the process ends.
class ZCGameCenter
{
public:
    static ZCGameCenter& Instance();

    // Sets the signed-in flag; always true.
    bool SignIn();
    bool IsSignedIn() const { return mSignedIn; }
    void SetFlag(bool value) { mFirst = value; }
    bool GetFlag() const { return mFirst; }
    void SetDelegate(ZCGameCenter_Delegate* delegate) { mDelegate = delegate; }
    ZCGameCenter_Delegate* GetDelegate() const { return mDelegate; }

    // Requests that complete without effect here.
    void SubmitScore(const std::string& leaderboardId, std::int64_t score);
    void ReportAchievement(const std::string& achievementId, float percent);
    void ShowLeaderboards();
    void ShowAchievements();

private:
    ZCGameCenter() = default;

    bool mFirst = true;
    bool mSignedIn = false;
    ZCGameCenter_Delegate* mDelegate = nullptr;
};

} // namespace ZOR
