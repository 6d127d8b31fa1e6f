/*
 * Folds the kept matches into per-child, per-device and per-form figures in one pass. Each match's
 * answers are first gathered by name and device, and those sums are then folded into the child's
 * history and the device's roster entry. Map keys set the order of the finished children and
 * roster, while the histories and each device's last time follow the order the matches come in.
 */
#include "multi/report/ClassView.h"
#include <algorithm>
#include <utility>

namespace kalova {

ClassView BuildClassView(std::vector<ClassMatch> matches) {
    ClassView view;
    view.matches = std::move(matches);
    std::map<std::pair<std::string, std::string>, ClassChild> children; // by (name, device)
    std::map<std::string, ClassDevice> devices;
    for (size_t m = 0; m < view.matches.size(); ++m) {
        const ClassMatch& match = view.matches[m];
        std::map<std::pair<std::string, std::string>, ClassChild::InMatch> inMatch;
        for (const ClassAnswer& a : match.answers) {
            const auto key = std::make_pair(a.player, a.device);
            ClassChild::InMatch& here = inMatch[key];
            // An index into view.matches, so that vector must keep its order once the view is
            // built.
            here.match = m;
            here.figures.Add(a.right, a.seconds);
            here.points += a.scored;
            ClassChild& child = children[key];
            child.name = a.player;
            child.device = a.device;
            child.forms[a.form].Add(a.right, a.seconds);
            view.forms[a.form].Add(a.right, a.seconds);
        }
        std::map<std::string, bool> deviceCounted;
        for (auto& [key, here] : inMatch) {
            ClassChild& child = children[key];
            // Has to come before the move below, which hands these figures over to the child's
            // history.
            child.all.Add(here.figures);
            child.matches.push_back(std::move(here));
            ClassDevice& device = devices[key.second];
            device.device = key.second;
            if (std::find(device.names.begin(), device.names.end(), key.first) == device.names.end())
                device.names.push_back(key.first);
            // The exchange gives false only at the device's first entry in this match: two names
            // on one tablet raise its count by 1, not 2.
            if (!std::exchange(deviceCounted[key.second], true)) ++device.matches;
            device.lastSeen = match.time;
        }
    }
    for (auto& [key, child] : children) view.children.push_back(std::move(child));
    for (auto& [tag, device] : devices) view.roster.push_back(std::move(device));
    return view;
}

} // namespace kalova
