# Heisthold: `make play` to play, `make test` to build and run every test.
# Both install the Debian packages they need when missing (as root, or with sudo).

APT_PACKAGES := cmake ninja-build g++ clang libclang-rt-14-dev pkg-config libbullet-dev librecast-dev libsdl2-dev \
	xvfb xauth libgl1-mesa-dri libegl-dev libgles-dev libstb-dev nlohmann-json3-dev fonts-dejavu-core \
	libbenchmark-dev libgtest-dev libgmock-dev
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 30

.PHONY: play test build dev deps bench fuzz soak format check-format clean

deps:
	@missing=""; for p in $(APT_PACKAGES); do \
		dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
		echo "installing:$$missing"; \
		SUDO=""; [ "$$(id -u)" -ne 0 ] && SUDO=sudo; \
		$$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
		$$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

dev: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)

# A game that ends in a loss or a timeout is still a good run of `make play`.
play: build
	./build/release/heisthold play; rc=$$?; [ $$rc -le 2 ]

test: dev
	ctest --preset dev -j $(JOBS)
	$(MAKE) --no-print-directory fuzz

# Every shipped level for ten minutes of game time with the monkey and with the bot, sanitizers on.
soak: dev
	HH_SOAK_SECONDS=600 ./build/dev/tests/test_game --gtest_filter='ShippedLevels/Soak.*'

bench: build
	./build/release/heisthold_bench

# Bounded libFuzzer runs over the data loaders (clang). Any crash fails the target.
fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS) --target fuzzers
	@mkdir -p build/fuzz/corpus
	@for f in build/fuzz/fuzz_*; do \
		[ -f "$$f" ] && [ -x "$$f" ] || continue; \
		name=$$(basename $$f); mkdir -p build/fuzz/corpus/$$name; \
		seeds=fuzz/seeds/$$name; [ -d $$seeds ] || seeds=""; \
		echo "fuzzing $$name for $(FUZZ_SECONDS) s"; \
		$$f -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -print_final_stats=0 build/fuzz/corpus/$$name $$seeds \
			2>build/fuzz/$$name.log || { tail -40 build/fuzz/$$name.log; exit 1; }; \
	done

format:
	find src tests bench fuzz tools -name '*.h' -o -name '*.cpp' | xargs clang-format -i

check-format:
	find src tests bench fuzz tools -name '*.h' -o -name '*.cpp' | xargs clang-format --dry-run --Werror

clean:
	rm -rf build
