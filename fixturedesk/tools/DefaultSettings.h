// The content of a fresh installation's selection rules and probe database, kept in one table so
// that the build-time writer and the tests that read the shipped files back agree.
#pragma once

class IProbeDB;
class ISelectTestPtRules;

/// Replaces the database's probe types with the shipped ones: SMD and hole pins of nail types 1
/// to 4, one guide pin and the assistant pins Normal and Press-bar.
void FillDefaultProbeDB(IProbeDB* pDatabase);
/// Replaces the rules with the shipped ones: test pads, vias, free SMD pads, through-hole pins and
/// SMD pins, each option at its default.
void FillDefaultRules(ISelectTestPtRules* pRules);
