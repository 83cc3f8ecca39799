#pragma once
#include "platform/prefs/PlayerPrefs.h"
#include <string>
#include <string_view>

// Every saved key the game uses, with its type and the value a read yields
// when it is absent. Families append a decimal index to a stem
// ("BuyLevelCityMode" + 3 = "BuyLevelCityMode3"). All game code reaches the
// store through these.
namespace SavedState {

struct IntKey {
    std::string name;
    int absent = 0;
    int Get() const { return PlayerPrefs::GetInt(name, absent); }
    int Get(int defaultValue) const { return PlayerPrefs::GetInt(name, defaultValue); }
    void Set(int v) const { PlayerPrefs::SetInt(name, v); }
};
struct FloatKey {
    std::string name;
    float absent = 0.f;
    float Get() const { return PlayerPrefs::GetFloat(name, absent); }
    float Get(float defaultValue) const { return PlayerPrefs::GetFloat(name, defaultValue); }
    void Set(float v) const { PlayerPrefs::SetFloat(name, v); }
};
struct StringKey {
    std::string name;
    std::string absent;
    std::string Get() const { return PlayerPrefs::GetString(name, absent); }
    void Set(const std::string& v) const { PlayerPrefs::SetString(name, v); }
};
struct IntFamily {
    std::string stem;
    int absent = 0;
    IntKey operator[](int i) const { return {stem + std::to_string(i), absent}; }
};
struct StringFamily {
    std::string stem;
    std::string absent;
    StringKey operator[](int i) const { return {stem + std::to_string(i), absent}; }
};

// Selection of the next level run.
inline const StringKey ModeName{"ModeName", ""};
inline const IntKey LevelIndexCityMode{"LevelIndexCityMode", 0};
inline const IntKey LevelIndexOffroad{"LevelIndexOffroad", 0};
inline const IntKey LevelIndexHighway{"LevelIndexHighway", 0};
inline const IntKey Vehicle{"Vehicle", 0};
inline const IntKey Weather{"Weather", 0};

// Level progress and unlocks.
inline const IntKey LevelUnlockedCityMode{"LevelUnlockedCityMode", 0};
inline const IntKey LevelUnlockedOffroadMode{"LevelUnlockedOffroadMode", 0};
inline const IntKey LevelUnlockedHighwayMode{"LevelUnlockedHighwayMode", 0};
inline const IntFamily BuyLevelCityMode{"BuyLevelCityMode", 0};
inline const IntFamily BuyLevelOffroadMode{"BuyLevelOffroadMode", 0};
inline const IntFamily BuyLevelHighwayMode{"BuyLevelHighwayMode", 0};
inline const IntKey intoFirstLevelCityMode{"intoFirstLevelCityMode", 0};
inline const IntKey intoFirstLevelOffroadMode{"intoFirstLevelOffroadMode", 0};
inline const IntKey intoFirstLevelHighwayMode{"intoFirstLevelHighwayMode", 0};
inline const IntKey LevelTime{"LevelTime", 0};
inline const IntKey LevelScore{"LevelScore", 0};
inline const IntKey Rateus{"Rateus", 0};
inline const IntKey Seatbelt{"Seatbelt", 0};

// Coins and buses. "Score" read through the coin wallet defaults to the
// wallet's configured starting amount; direct reads default to 0.
inline const IntKey Score{"Score", 0};
inline const IntFamily BuyVehicle{"BuyVehicle", 0}; // 1..6
inline const IntFamily RewardCar{"RewardCar", 0};   // 0..6
inline const IntKey CarRewardAD{"CarRewardAD", 0};
inline const IntFamily TryBus{"TryBus", 0}; // 1..6
inline const IntKey Coin{"Coin", 0};
inline const IntFamily AltGarageVehicle{"Vehicle", 0}; // "Vehicle1".."Vehicle5"

// Weathers.
inline const IntFamily BuyWeather{"BuyWeather", 0}; // 0..4
inline const IntKey WeatherUnlocked{"WeatherUnlocked", 0};
inline const IntKey intoFirstWeather{"intoFirstWeather", 0};

// Settings. The volumes' absent value is the current volume of their source:
// readers pass it.
inline const FloatKey SoundVolume{"SoundVolume", 1.f};
inline const FloatKey MusicVolume{"MusicVolume", 1.f};
inline const IntKey QualityIndex{"QualityIndex", 0};
inline const IntKey ControlIndex{"ControlIndex", 0};
inline const FloatKey CameraFar{"CameraFar", 0.f};

// Rewards.
inline const IntKey Day{"Day", 0};
inline const IntFamily ClaimDay{"ClaimDay", 0}; // 0..6
inline const StringKey LastRewarded{"LastRewarded", "0"};
inline const IntFamily FirstTime{"FirstTime", 0};                 // 1..5
inline const StringFamily LastTimeClicked{"LastTimeClicked", ""}; // 1..5

// Player profile.
inline const IntKey SetProfile{"SetProfile", 0};
inline const StringKey ProfileName{"ProfileName", ""};
inline const StringKey CompanyName{"CompanyName", ""};
inline const IntKey Avatar{"Avatar", 0};
inline const IntKey Logo{"Logo", 0};
inline const IntKey SetName1stTime{"SetName1stTime", 0};
inline const IntKey SetCompanyName1stTime{"SetCompanyName1stTime", 0};
inline const IntKey SetAvatar1stTime{"SetAvatar1stTime", 0};
inline const IntKey SetLogo1stTime{"SetLogo1stTime", 0};
inline const IntKey ProfileImage{"ProfileImage", 0};

// The keys of one driving mode.
struct ModeKeys {
    std::string modeName; // the value stored under "ModeName"
    const IntKey& levelIndex;
    const IntKey& levelUnlocked;
    const IntFamily& buyLevel;
    const IntKey& intoFirstLevel;
};
// Null for an empty or unknown mode name.
const ModeKeys* ForMode(std::string_view modeName);

} // namespace SavedState
