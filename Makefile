# Quillvale: the only set-up commands are `make play` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps configure play test bench fuzz gallery clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

deps:
	@bash scripts/deps.sh

configure: deps
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

play: all
	./$(BUILD)/quillvale $(ARGS)

test: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: all
	./$(BUILD)/quillvale_bench

fuzz:
	@bash scripts/deps.sh clang libclang-rt-14-dev
	bash scripts/fuzz.sh $(SECONDS)

gallery: all
	./$(BUILD)/quillvale --gallery gallery.png

clean:
	rm -rf $(BUILD)
