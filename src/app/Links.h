#pragma once
#include <string>
#include <vector>

// The web addresses the game may open: its store page, sibling games, the
// developer page, the privacy policy. Only these are ever handed to the opener.
namespace Links {
inline const std::string RateUs = "https://play.example.com/store/apps/details?id=com.busgame.city";
inline const std::string MoreGames =
    "https://play.example.com/store/apps/developer?id=BusGameStudio";
inline const std::string PrivacyPolicy = "https://busgame.example.com/privacy";
inline const std::string SiblingGame1 =
    "https://play.example.com/store/apps/details?id=com.busgame.coach";
inline const std::string SiblingGame2 =
    "https://play.example.com/store/apps/details?id=com.busgame.truck";
inline const std::string SiblingGame3 =
    "https://play.example.com/store/apps/details?id=com.busgame.highway";
inline const std::string SiblingGame4 =
    "https://play.example.com/store/apps/details?id=com.busgame.offroad";
inline std::vector<std::string> All() {
    return {RateUs, MoreGames, PrivacyPolicy, SiblingGame1, SiblingGame2, SiblingGame3, SiblingGame4};
}
} // namespace Links
