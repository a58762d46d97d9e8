#pragma once

#include <array>
#include <map>
#include <string_view>

namespace corvane::playsage::copy_tables {

extern const std::array<std::string_view, 15> kPromptKeys;
extern const std::array<std::string_view, 32> kLanguageKeys;
/// Every key's English text.
const std::map<std::string_view, std::string_view>& english();
/// The primary language's texts of `kLanguageKeys`, in that order.
const std::map<std::string_view, std::array<std::string_view, 32>>& languages();
/// The tag's texts of `kPromptKeys`, in that order.
const std::map<std::string_view, std::array<std::string_view, 15>>& prompts();

}  // namespace corvane::playsage::copy_tables
