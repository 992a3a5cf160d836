# Quillvale: the only set-up commands are `make play` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The builds made here are the developer's and CI's: warnings are errors in them (and only in
# them; a plain `cmake` build of the release warns but builds).
WERROR = -DQV_WERROR=ON

.PHONY: all deps configure play test bench fuzz gallery package clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

deps:
	@bash scripts/deps.sh

configure: deps
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(CMAKE_FLAGS) $(WERROR)
	@grep -q '^QV_WERROR:BOOL=ON' $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(WERROR)

play: all
	./$(BUILD)/quillvale $(ARGS)

SAN_BUILD ?= build-asan

# The whole suite, then again under AddressSanitizer and UndefinedBehaviorSanitizer with a short
# seeded autoplay soak. The offscreen video driver loads and unloads Mesa, whose leaks the leak
# checker can then no longer name, so the window tests run on the dummy driver there.
test: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@test -f $(SAN_BUILD)/CMakeCache.txt || \
	  cmake -S . -B $(SAN_BUILD) $(CMAKE_FLAGS) $(WERROR) -DQV_SANITIZE=ON -DQV_BENCH=OFF
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS) -E '^SdlWindow\.'
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./$(SAN_BUILD)/quillvale_tests \
	  --gtest_filter='SdlWindow.*' --gtest_brief=1
	SOAK_BUILD=$(SAN_BUILD) bash scripts/soak.sh 50000 2

# A .deb of an optimised build for Debian 12: sudo apt-get install ./build-package/quillvale_*.deb
PKG_BUILD ?= build-package
package:
	@bash scripts/deps.sh dpkg-dev
	@test -f $(PKG_BUILD)/CMakeCache.txt || \
	  cmake -S . -B $(PKG_BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DQV_BENCH=OFF
	cmake --build $(PKG_BUILD) -j $(JOBS)
	cd $(PKG_BUILD) && cpack
	@ls $(PKG_BUILD)/quillvale_*.deb

bench: all
	./$(BUILD)/quillvale_bench

fuzz:
	@bash scripts/deps.sh clang libclang-rt-14-dev
	bash scripts/fuzz.sh $(SECONDS)

gallery: all
	./$(BUILD)/quillvale --gallery gallery.png

clean:
	rm -rf $(BUILD)
