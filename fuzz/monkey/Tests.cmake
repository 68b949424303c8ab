# Fresh programs for every subject beside the committed corpus: the
# subjects are split into groups that run side by side, each program has
# GW_MONKEY_STEPS steps, and GW_MONKEY_SEEDS programs run per subject.
set(GW_MONKEY_SEEDS 16 CACHE STRING "Fresh random programs per subject in the monkey test")
set(GW_MONKEY_STEPS 40 CACHE STRING "Steps of each fresh monkey program")
set(GW_MONKEY_GROUPS 8)
math(EXPR last_group "${GW_MONKEY_GROUPS} - 1")
foreach(group RANGE ${last_group})
  add_test(NAME monkey_seeds_${group}
           COMMAND monkey_fuzz_replay --seeds ${GW_MONKEY_SEEDS} --steps ${GW_MONKEY_STEPS}
                   --group ${group} --groups ${GW_MONKEY_GROUPS})
endforeach()
