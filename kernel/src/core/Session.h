// The kernel session: frustrum, entity table, interface parameters, journal.
#pragma once

#include "kernel/api/nox_kernel.h"
#include "kernel/src/core/Entity.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace noxk {

class Session {
 public:
  // Every entry asks for it, so it is inline: one load after the first call.
  static Session& get() {
    static Session* session = new Session;  // outlives every static user
    return *session;
  }

  const PK_SESSION_frustrum_t& frustrum() const { return frustrum_; }
  void setFrustrum(const PK_SESSION_frustrum_t& f) { frustrum_ = f; haveFrustrum_ = true; }
  bool haveFrustrum() const { return haveFrustrum_; }

  bool started() const { return started_; }
  int start(const PK_SESSION_start_o_t& options);
  int stop();

  EntityTable& entities() { return entities_; }
  // Attribute definitions by name (kernel/src/core/Attrib.h).
  std::unordered_map<std::string, int>& definitionsByName() { return definitionsByName_; }

  int param(int n) const { return params_[n]; }
  void setParam(int n, int v) { params_[n] = v; }
  // PK_SESSION_set_general_topology.
  bool generalTopology() const { return generalTopology_; }
  void setGeneralTopology(bool on) { generalTopology_ = on; }
  // PK_SESSION_set_check_continuity.
  bool checkContinuity() const { return checkContinuity_; }
  void setCheckContinuity(bool on) { checkContinuity_ = on; }
  // The live groups of each body (kernel/src/body/Group.h).
  std::unordered_map<int, std::vector<int>>& groupsByBody() { return groupsByBody_; }

  // KABORT: the current operation stops at its next allocation or check.
  void requestAbort() { abortRequested_ = true; }
  bool abortRequested() const { return abortRequested_; }
  void clearAbort() { abortRequested_ = false; }

  // One line per kernel call into the journal, when one is open.
  void journal(const char* call);
  bool journalling() const { return journalling_; }

  // Depth of nested kernel entries on this session (a frustrum callback may
  // call the kernel again); the abort flag clears when the outermost ends.
  int enter() { return ++depth_; }
  int leave() { return --depth_; }

 private:
  Session();
  void closeJournal();

  PK_SESSION_frustrum_t frustrum_{};
  bool haveFrustrum_ = false;
  bool started_ = false;
  bool abortRequested_ = false;
  int depth_ = 0;
  int params_[KPARAM_count] = {};
  bool generalTopology_ = false;
  bool checkContinuity_ = true;
  std::unordered_map<int, std::vector<int>> groupsByBody_;
  int journalStream_ = 0;
  bool journalling_ = false;
  EntityTable entities_;
  std::unordered_map<std::string, int> definitionsByName_;
};

}  // namespace noxk
