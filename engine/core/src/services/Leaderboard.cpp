/*
 * Maps leaderboard names to ids read from XML, and provides a game-center object that only records
 * a sign-in. LoadXml borrows the document from the repository and Read adds its entries to those
 * already held, for GetId to look up. Scores, achievements and requests to show them are accepted
 * and dropped.
 */
#include "core/Leaderboard.h"

#include "core/Application.h"
#include "core/ResourceRepository.h"

namespace ZOR
{

void ZCLeaderboardTable::LoadXml(const std::string& fileName, ZCResourceRepository& repository)
{
    const pugi::xml_document* document = repository.AcquireXml(fileName);
    CheckXmlLoaded(document, fileName.c_str());
    Read(*document);
    // Has to follow Read, which still uses the document; the table holds the ids as strings of its
    // own afterwards.
    repository.Release(fileName);
}

void ZCLeaderboardTable::LoadXml(const std::string& fileName)
{
    ZCResourceRepository* repository = ZCApplication::GetInstance().GetRepository();
    if (repository == nullptr)
    {
        CheckXmlLoaded(nullptr, fileName.c_str());
        return;
    }
    LoadXml(fileName, *repository);
}

void ZCLeaderboardTable::Read(const pugi::xml_document& document)
{
    for (pugi::xml_node board : document.document_element().children())
    {
        const pugi::xml_attribute name = board.attribute("name");
        const pugi::xml_attribute id = board.attribute("leaderboard_id");
        if (board.type() != pugi::node_element || !name || !id)
        {
            continue;
        }
        // emplace keeps the first id when a name occurs twice.
        mIds.emplace(name.as_string(), id.as_string());
    }
}

const std::string& ZCLeaderboardTable::GetId(const std::string& name) const
{
    // Static because the result is a reference, which must outlive the call for an unknown name
    // too.
    static const std::string kNone;
    auto found = mIds.find(name);
    return found == mIds.end() ? kNone : found->second;
}

ZCGameCenter& ZCGameCenter::Instance()
{
    static ZCGameCenter instance;
    return instance;
}

bool ZCGameCenter::SignIn()
{
    mSignedIn = true;
    return true;
}

void ZCGameCenter::SubmitScore(const std::string&, std::int64_t) {}

void ZCGameCenter::ReportAchievement(const std::string&, float) {}

void ZCGameCenter::ShowLeaderboards() {}

void ZCGameCenter::ShowAchievements() {}

} // namespace ZOR
