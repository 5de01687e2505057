#pragma once

#include <juce_core/juce_core.h>

#include <string>

/** Names a parameterised test after its case's "name" member, keeping only the letters (in
    lower case) so that any readable case name is a valid test name. Pass an instance as the
    last argument of INSTANTIATE_TEST_SUITE_P. */
struct ParamCaseName
{
    template <typename ParamInfo>
    std::string operator() (const ParamInfo& info) const
    {
        return juce::String (info.param.name).toLowerCase().retainCharacters ("abcdefghijklmnopqrstuvwxyz").toStdString();
    }
};
