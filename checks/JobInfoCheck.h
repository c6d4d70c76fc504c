// The check of the Job Information dialog: the four texts that name the job
// and the beam in the report header and the project file.
#pragma once

#include <array>
#include <string>

#include "checks/FieldChecks.h"
#include "model/Records.h"

namespace kelvara::checks {

enum JobInfoControl : int {
    kJobIdEdit = 1119,
    kBeamIdEdit = 1120,
    kBeamDescriptionEdit = 1121,
    kDesignedByEdit = 1122,
};

// A text holds at most this many characters (its field has room for the NUL).
inline constexpr std::size_t kJobTextLength = kJobTextSize - 1;

// The four texts in the dialog's order: job id, beam id, beam description,
// designed by.
using JobInfoFields = std::array<std::u16string, 4>;
// The same as Windows-1252 text, ready for the record.
using JobInfoValues = std::array<std::string, 4>;

// The control of each text, in the same order.
inline constexpr std::array<int, 4> kJobInfoControls = {kJobIdEdit, kBeamIdEdit, kBeamDescriptionEdit,
                                                        kDesignedByEdit};

JobInfoFields JobInfoFieldsFrom(const JobInfoRecord& job);

// Trims every text of blanks and checks all four before any is stored: at
// most 200 characters, and only characters Windows-1252 holds (anything else
// would be stored as '?').
CheckResult<JobInfoValues> CheckJobInfo(const JobInfoFields& fields);

void StoreJobInfo(const JobInfoValues& values, JobInfoRecord& job);

}  // namespace kelvara::checks
