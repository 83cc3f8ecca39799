#pragma once
#include <nlohmann/json.hpp>

class GameObject;

// The tester's view of an object and its subtree, as `dump` writes it: the
// object's place and state, and per component what a player would perceive
// of it (a sound playing, a colour's alpha, a fill, a light's intensity).
nlohmann::ordered_json DescribeForTester(const GameObject& g);
