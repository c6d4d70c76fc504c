kelvara_bench(engine_bench SOURCES engine_bench.cpp LIBS vantrel_core)
