# Quillvale: the only set-up commands are `make play` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The builds made here are the developer's and CI's: warnings are errors in them (and only in
# them; a plain `cmake` build of the release warns but builds).
WERROR = -DQV_WERROR=ON

.PHONY: all deps configure release play layers test bench fuzz gallery package clean web web-serve web-test po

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
# The optimised build, tests included, with warnings as errors too: GCC warns of things in it
# (inlining across files, into the tests as well) that the test build never shows. The
# benchmarks run from it; its tests are built, not run.
REL_BUILD ?= build-release

release: deps
	@test -f $(REL_BUILD)/CMakeCache.txt || \
	  cmake -S . -B $(REL_BUILD) -DCMAKE_BUILD_TYPE=Release $(WERROR) -DBUILD_TESTING=ON
	@grep -q '^QV_WERROR:BOOL=ON' $(REL_BUILD)/CMakeCache.txt || cmake -S . -B $(REL_BUILD) $(WERROR)
	@grep -q '^BUILD_TESTING:BOOL=ON' $(REL_BUILD)/CMakeCache.txt || \
	  cmake -S . -B $(REL_BUILD) -DBUILD_TESTING=ON
	cmake --build $(REL_BUILD) -j $(JOBS)

# The texts marked in the code into po/quillvale.pot, and every po/LANG.po brought up to it.
po: deps
	@bash scripts/update_po.sh

# The folders of src/ include only folders below them (scripts/layers.py draws the ladder).
layers:
	@python3 scripts/layers.py

# The ladder of folders first (it takes a moment), the optimised build with its tests, which
# must build without a warning, then the whole suite, then again under AddressSanitizer and
# UndefinedBehaviorSanitizer with a short seeded autoplay soak at four game speeds and the
# built-in player on saves of extreme values. The offscreen video driver loads and unloads Mesa, whose leaks the leak
# checker can then no longer name, so the window tests run on the dummy driver there.
test: layers all release
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@test -f $(SAN_BUILD)/CMakeCache.txt || \
	  cmake -S . -B $(SAN_BUILD) $(CMAKE_FLAGS) $(WERROR) -DQV_SANITIZE=ON -DQV_BENCH=OFF
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS) -E '^SdlWindow\.'
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./$(SAN_BUILD)/quillvale_tests \
	  --gtest_filter='SdlWindow.*' --gtest_brief=1
	SOAK_BUILD=$(SAN_BUILD) bash scripts/soak.sh 50000 2
	EXTREME_BUILD=$(SAN_BUILD) bash scripts/extreme_saves.sh 2000 4
	@if bash scripts/deps.sh $(WEB_PKGS) chromium >/dev/null 2>&1; then $(MAKE) --no-print-directory web-test; \
	  else echo "web test skipped: emscripten and chromium cannot be installed here"; fi

# A .deb of an optimised build for Debian 12: sudo apt-get install ./build-package/quillvale_*.deb
PKG_BUILD ?= build-package
package:
	@bash scripts/deps.sh dpkg-dev lintian
	@test -f $(PKG_BUILD)/CMakeCache.txt || \
	  cmake -S . -B $(PKG_BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DQV_BENCH=OFF
	cmake --build $(PKG_BUILD) -j $(JOBS)
	cd $(PKG_BUILD) && cpack
	lintian --fail-on error,warning $(PKG_BUILD)/quillvale_*.deb
	@ls $(PKG_BUILD)/quillvale_*.deb

bench: release
	./$(REL_BUILD)/quillvale_bench

fuzz:
	@bash scripts/deps.sh clang libclang-rt-14-dev
	bash scripts/fuzz.sh $(SECONDS)

gallery: all
	./$(BUILD)/quillvale --gallery gallery.png

# The phone browser's build: the desktop build bakes the fonts, emscripten (Debian's) builds the
# page into $(WEB_BUILD)/. Its system libraries, built once from Debian's sources (nothing is
# downloaded), are kept in the user's cache folder, so a new clone or a `make clean` reuses them.
WEB_BUILD ?= build-web
WEB_OBJ ?= build-emcc
WEB_PORT ?= 8080
WEB_PKGS = emscripten nodejs
WEB_FILES = index.html index.js index.wasm manifest.webmanifest icon-192.png icon-512.png \
  icon-maskable-512.png splash.png
EM_CACHE_DIR ?= $(or $(XDG_CACHE_HOME),$(HOME)/.cache)/quillvale-emcache
WEB_ENV = EM_CACHE=$(EM_CACHE_DIR) EM_FROZEN_CACHE= NODE_PATH=/usr/share/nodejs
# Terser shortens the page's script (115 KB to 87 KB): local names and dead code only, never a
# property's name, so the page's own script and the tests still reach Module's. It comes from
# npm into the user's cache folder; without it the page is built all the same, the script long.
TERSER_DIR ?= $(or $(XDG_CACHE_HOME),$(HOME)/.cache)/quillvale-terser
TERSER_VERSION = 5.51.4
TERSER = $(TERSER_DIR)/node_modules/terser/bin/terser

web: all
	@bash scripts/deps.sh $(WEB_PKGS)
	@mkdir -p $(WEB_OBJ) $(WEB_BUILD)
	@test -f $(TERSER) || (mkdir -p $(TERSER_DIR) && npm install --prefix $(TERSER_DIR) \
	  --no-audit --no-fund terser@$(TERSER_VERSION) >/dev/null 2>&1) || \
	  echo "Terser could not be installed: the page's script is not shortened"
	./$(BUILD)/bake_fonts $(WEB_OBJ)/baked_fonts.cpp.new
	@cmp -s $(WEB_OBJ)/baked_fonts.cpp.new $(WEB_OBJ)/baked_fonts.cpp || \
	  mv $(WEB_OBJ)/baked_fonts.cpp.new $(WEB_OBJ)/baked_fonts.cpp
	@# The translations as the desktop build packed them: the web build speaks the same table.
	@cmp -s $(BUILD)/catalogues.cpp $(WEB_OBJ)/catalogues.cpp || \
	  cp $(BUILD)/catalogues.cpp $(WEB_OBJ)/catalogues.cpp
	@test -f $(WEB_OBJ)/CMakeCache.txt || $(WEB_ENV) emcmake cmake -S . -B $(WEB_OBJ) \
	  -DCMAKE_BUILD_TYPE=Release -DQV_BAKED_FONTS=$(abspath $(WEB_OBJ))/baked_fonts.cpp
	$(WEB_ENV) cmake --build $(WEB_OBJ) -j $(JOBS)
	cp $(WEB_OBJ)/index.html $(WEB_OBJ)/index.js $(WEB_OBJ)/index.wasm \
	  src/platform/web/manifest.webmanifest $(WEB_BUILD)/
	@if test -f $(TERSER); then node $(TERSER) $(WEB_BUILD)/index.js --compress --mangle \
	  -o $(WEB_BUILD)/index.js; fi
	@# The page shows the program's download against its size.
	sed -i "s/QV_WASM_BYTES/$$(stat -c %s $(WEB_BUILD)/index.wasm)/" $(WEB_BUILD)/index.html
	./$(BUILD)/quillvale_icons --web $(WEB_BUILD)
	@# The service worker's cache is named after the files it keeps, so each new build is a
	@# new worker with a cache of its own.
	sed "s/QV_BUILD/$$(cd $(WEB_BUILD) && cat $(WEB_FILES) | sha256sum | cut -c1-16)/" \
	  src/platform/web/sw.js > $(WEB_BUILD)/sw.js

# Serves the page to phones on the same network: open http://THIS-MACHINE:$(WEB_PORT)/.
web-serve: web
	cd $(WEB_BUILD) && python3 -m http.server $(WEB_PORT) --bind 0.0.0.0

# The page in headless Chromium at a phone's size, driven by taps; figures beside budgets.
# Lighthouse comes from npm into the user's cache folder when it can; without it the test runs
# as well and says so.
LIGHTHOUSE_DIR ?= $(or $(XDG_CACHE_HOME),$(HOME)/.cache)/quillvale-lighthouse
LIGHTHOUSE_VERSION = 11.7.1
web-test: web
	@bash scripts/deps.sh chromium
	@test -f $(LIGHTHOUSE_DIR)/node_modules/lighthouse/package.json || \
	  (mkdir -p $(LIGHTHOUSE_DIR) && npm install --prefix $(LIGHTHOUSE_DIR) --no-audit --no-fund \
	    lighthouse@$(LIGHTHOUSE_VERSION) >/dev/null 2>&1) || echo "Lighthouse could not be installed"
	QV_LIGHTHOUSE=$(LIGHTHOUSE_DIR) node scripts/web_test.js $(WEB_BUILD) $(BUILD)/stress_steps \
	  $(WEB_OBJ)/stress_steps.js

clean:
	rm -rf $(BUILD) $(WEB_BUILD) $(WEB_OBJ)
