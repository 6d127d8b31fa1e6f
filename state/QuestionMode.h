#pragma once
// The question mode belongs to the questions library, which every game layer
// links; this name stays for code written against its first place.
#include "questions/QuestionMode.h"
