# The README's two commands: `make run` and `make test`.
BUILD      ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
ARGS       ?=
# The test programs are built for `make test` (and `make build`), not for
# `make run` or the package.
TESTS      ?= ON

.PHONY: deps configure build run test bench package clean

deps:
	@./scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DSPLASHFIN_BUILD_TESTS=$(TESTS) $(CMAKE_ARGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

# Without a display there is no window to play in: say so and show a short
# headless autoplay run with its summary instead.
run: TESTS = OFF
run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found: playing a short headless autoplay run instead (3 matches)."; \
	  ./$(BUILD)/splashfin --headless --autoplay --matches 3 $(ARGS); \
	else ./$(BUILD)/splashfin $(ARGS); fi

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

bench: deps
	@cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DSPLASHFIN_BENCH=ON -DSPLASHFIN_BUILD_TESTS=OFF > /dev/null
	@cmake --build $(BUILD)-bench -j$(JOBS)
	@for b in $(BUILD)-bench/bench/bench_*; do echo "== $$b"; \
	  if [ -z "$$DISPLAY" ]; then xvfb-run -a -s "-screen 0 1280x1024x24" ./$$b $(ARGS) || exit 1; else ./$$b $(ARGS) || exit 1; fi; done

# A Debian package of the game in $(BUILD)-package/ (installs under /usr).
package: deps
	@cmake -S . -B $(BUILD)-package -DCMAKE_BUILD_TYPE=Release -DSPLASHFIN_BUILD_TESTS=OFF \
	  -DCMAKE_INSTALL_PREFIX=/usr > /dev/null
	@cmake --build $(BUILD)-package -j$(JOBS)
	@cd $(BUILD)-package && cpack -G DEB

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-san $(BUILD)-package
