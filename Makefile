# The two set-up commands: `make run` builds and starts the program,
# `make test` builds and runs every test. Both install what is missing.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
PACKAGES := cmake g++ ninja-build libgtest-dev libbenchmark-dev tmux
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test test-sanitize bench deps configure build clean

run: build
	./$(BUILD)/vantobel $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DVANTOBEL_SANITIZE=ON -DVANTOBEL_BENCH=OFF
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	for b in $(BUILD)/bench_*; do [ -x "$$b" ] && "$$b"; done

build: configure
	cmake --build $(BUILD) -j $(JOBS)

configure: deps
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release

deps:
	@./scripts/install-deps.sh $(PACKAGES)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
