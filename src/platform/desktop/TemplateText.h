#pragma once
// Text templates of the resources: @NAME@ stands for a value. A line holding a name whose
// value is empty is left out, so optional lines need no syntax of their own. Values are
// put in as given (escaped by the caller) and never searched for names themselves.

#include <map>
#include <string>
#include <string_view>

namespace fr {

std::string filledTemplate(std::string_view text, const std::map<std::string, std::string>& values);

// A template from the compiled-in resources, by its resource path.
std::string resourceTemplate(const char* path);

}  // namespace fr
