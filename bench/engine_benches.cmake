kelvara_bench(engine_bench SOURCES engine_bench.cpp LIBS vantrel_core)
kelvara_bench(deflection_bench SOURCES deflection_bench.cpp LIBS vantrel_core)
kelvara_bench(stirrup_bench SOURCES stirrup_bench.cpp LIBS vantrel_core)
kelvara_bench(bar_stages_bench SOURCES bar_stages_bench.cpp LIBS vantrel_core)
