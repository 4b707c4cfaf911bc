# The two commands of the README: `make play` builds and starts the game, `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps configure build play test bench clean assets

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/tumblestack play $(ARGS)

# Window tests need a display: without one they run under a virtual X server.
test: build
	cd $(BUILD) && if [ -z "$$DISPLAY" ] && command -v xvfb-run >/dev/null; then \
	  xvfb-run -a -s "-screen 0 1280x720x24" ctest --output-on-failure -j $(JOBS); \
	else ctest --output-on-failure -j $(JOBS); fi

bench: build
	./$(BUILD)/bench/bench_drop

# Regenerates the committed models in assets/models from the Blender scripts in tools/art (needs Blender).
assets:
	@bash scripts/install-deps.sh --art
	@bash tools/art/build.sh

clean:
	rm -rf $(BUILD)
