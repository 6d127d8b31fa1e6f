#pragma once
// The teacher's view of the class over every kept match: the roster of the
// devices seen (by their tag, with the names played on each), and each
// child's history: per match and per question form, the share right and the
// median time. A child is a name on a device, so two children of one name on
// two devices stay apart, and two children sharing a tablet do too.
#include <map>
#include <string>
#include <vector>
#include "multi/report/AnswerFigures.h"
#include "multi/report/ClassRecord.h"

namespace kalova {

struct ClassChild {
    std::string name, device;
    struct InMatch {
        size_t match = 0; // in ClassView::matches
        AnswerFigures figures;
        int points = 0;
    };
    std::vector<InMatch> matches; // oldest first, only those the child answered in
    AnswerFigures all;
    std::map<int, AnswerFigures> forms; // by question form (-1: memorize)
};

struct ClassDevice {
    std::string device;             // "" gathers the players whose device gave no token
    std::vector<std::string> names; // in the order first seen
    int matches = 0;
    std::string lastSeen; // the start of the last match it played in
};

struct ClassView {
    std::vector<ClassMatch> matches; // oldest first
    std::vector<ClassDevice> roster; // by tag
    std::vector<ClassChild> children; // by name, then device
    std::map<int, AnswerFigures> forms; // the whole class, by question form
};

ClassView BuildClassView(std::vector<ClassMatch> matches);

} // namespace kalova
