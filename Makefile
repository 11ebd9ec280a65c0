# Stikora: the commands a newcomer needs. `make run` and `make test` do everything from a fresh machine.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: all deps configure build test run bench test-sanitize fuzz clean

all: build

deps:
	@./deps/install.sh

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) $(GENERATOR) $(CMAKE_FLAGS)

configure: $(BUILD_DIR)/CMakeCache.txt

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: deps
	$(MAKE) build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

run: deps
	$(MAKE) build
	./scripts/run-designer.sh $(BUILD_DIR)

bench: deps
	$(MAKE) build
	@for b in $(BUILD_DIR)/bin/*_bench; do [ -x "$$b" ] && "$$b"; done

# Unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer, in their own build folder.
test-sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) $(GENERATOR) -DSTIKORA_SANITIZE=ON -DSTIKORA_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# One reader of outside input (FUZZ_TARGET, a folder of fuzz/corpus) under libFuzzer with
# AddressSanitizer and UndefinedBehaviorSanitizer (clang, own build folder), for FUZZ_SECONDS.
# New inputs collect in build-fuzz/new-<target>; after a run without findings, those that add
# coverage are merged into fuzz/corpus/<target>. Findings go to build-fuzz/.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 900
FUZZ_TARGET ?= labelfile
FUZZ_ENV = ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1
FUZZ_FLAGS = -max_len=65536 -timeout=20 -rss_limit_mb=4096 -close_fd_mask=1
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) $(GENERATOR) -DSTIKORA_FUZZ=ON -DSTIKORA_BUILD_TESTS=OFF -DSTIKORA_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(FUZZ_TARGET)_fuzz
	mkdir -p fuzz/corpus/$(FUZZ_TARGET) $(FUZZ_DIR)/new-$(FUZZ_TARGET)
	cd $(FUZZ_DIR) && $(FUZZ_ENV) ./bin/$(FUZZ_TARGET)_fuzz -jobs=1 -max_total_time=$(FUZZ_SECONDS) $(FUZZ_FLAGS) new-$(FUZZ_TARGET) ../fuzz/corpus/$(FUZZ_TARGET)
	cd $(FUZZ_DIR) && $(FUZZ_ENV) ./bin/$(FUZZ_TARGET)_fuzz -merge=1 $(FUZZ_FLAGS) ../fuzz/corpus/$(FUZZ_TARGET) new-$(FUZZ_TARGET)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
