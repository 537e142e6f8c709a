#pragma once

namespace testsupport {

// The program folder's English texts as the running interface language, while it lives.
class ProgramLanguage {
public:
    ProgramLanguage();
    ~ProgramLanguage();
    ProgramLanguage(const ProgramLanguage&) = delete;
    ProgramLanguage& operator=(const ProgramLanguage&) = delete;
};

} // namespace testsupport
