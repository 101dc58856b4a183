# Heisthold: `make play` to play, `make test` to build and run every test.
# Both install the Debian packages they need when missing (as root, or with sudo).

APT_PACKAGES := cmake ninja-build g++ clang pkg-config python3 libbullet-dev librecast-dev libsdl2-dev \
	xvfb xauth libgl1-mesa-dri libegl-dev libgles-dev libstb-dev nlohmann-json3-dev fonts-dejavu-core \
	libbenchmark-dev libgtest-dev libgmock-dev
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Each loader fuzzes this long in `make test`; `make soak` gives each ten minutes.
FUZZ_SECONDS ?= 10

# The browser build (Emscripten) and its browser test (headless Chromium driven by playwright-core).
WEB_APT_PACKAGES := emscripten chromium
WEB_DEPS := build/web-deps
# Debian's Emscripten finds its own node modules in the folder Debian keeps them in (found, not
# assumed); its packaged cache is used as it is.
EMSDK_NODE_PATH = $(firstword $(wildcard /usr/share/nodejs /usr/lib/nodejs))
EMSDK_ENV = env -u EM_CACHE NODE_PATH=$(EMSDK_NODE_PATH)
WEB_PORT ?= 8080

.PHONY: play test build programs dev deps apt-install bench fuzz soak format check-format clean web web-deps play-web test-web

# The sanitizer and fuzzer runtimes are packaged per clang version: the one for the clang installed.
deps:
	@$(MAKE) --no-print-directory apt-install PACKAGES="$(APT_PACKAGES)"
	@v=$$(clang -dumpversion 2>/dev/null | cut -d. -f1); \
	if [ -z "$$v" ]; then echo "clang is not installed or gives no version" >&2; exit 1; fi; \
	$(MAKE) --no-print-directory apt-install PACKAGES="libclang-rt-$$v-dev"

# Installs those of PACKAGES that are missing.
apt-install:
	@missing=""; for p in $(PACKAGES); do \
		dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
		echo "installing:$$missing"; \
		SUDO=""; [ "$$(id -u)" -ne 0 ] && SUDO=sudo; \
		$$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
		$$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi

# Emscripten, Chromium and npm from Debian; Bullet's source package (apt-get source, through an apt
# configuration of our own in the build folder whose deb-src sources are made from the machine's
# own deb sources, so the machine's sources stay as they are); the npm packages of
# web/package-lock.json. Each is fetched once and kept in build/web-deps.
web-deps: deps
	@$(MAKE) --no-print-directory apt-install PACKAGES="$(WEB_APT_PACKAGES)"
	@command -v npm >/dev/null || $(MAKE) --no-print-directory apt-install PACKAGES=npm
	@if [ ! -f $(WEB_DEPS)/bullet/src/btBulletDynamicsAll.cpp ]; then \
		echo "fetching Bullet's Debian source package"; \
		apt=$(CURDIR)/$(WEB_DEPS)/apt; rm -rf $$apt $(WEB_DEPS)/bullet; \
		mkdir -p $$apt/lists/partial $$apt/cache/archives/partial $$apt/src $$apt/sources.list.d $(WEB_DEPS)/bullet && \
		etc=$$(apt-config shell D Dir::Etc/d | sed "s/^D='\(.*\)'$$/\1/"); \
		tools/apt/deb_src_sources.sh "$${etc:-/etc/apt}" >$$apt/sources.list.d/deb-src.sources && \
		: >$$apt/sources.list && \
		printf 'Dir::Etc::SourceList "%s";\nDir::Etc::SourceParts "%s";\nDir::State::Lists "%s";\nDir::Cache "%s";\n' \
			$$apt/sources.list $$apt/sources.list.d $$apt/lists $$apt/cache >$$apt/apt.conf && \
		APT_CONFIG=$$apt/apt.conf apt-get update -qq && \
		(cd $$apt/src && APT_CONFIG=$$apt/apt.conf apt-get source --download-only -qq bullet 2>&1 | grep -v '^W: Download is performed unsandboxed') ; \
		tar -xf $$apt/src/bullet_*.orig.tar.* -C $(WEB_DEPS)/bullet --strip-components=1 && \
		test -f $(WEB_DEPS)/bullet/src/btBulletDynamicsAll.cpp; \
	fi
	@if ! cmp -s web/package-lock.json $(WEB_DEPS)/package-lock.json || [ ! -d $(WEB_DEPS)/node_modules ]; then \
		echo "installing the npm packages of web/package-lock.json"; \
		mkdir -p $(WEB_DEPS) && cp web/package.json web/package-lock.json $(WEB_DEPS)/ && \
		npm ci --prefix $(WEB_DEPS) --no-audit --no-fund --loglevel=error; \
	fi

# The page in build/web: index.html, index.js, index.wasm, index.data and the navigation module.
web: web-deps
	@test -n "$(EMSDK_NODE_PATH)" || { echo "no folder of node modules for Emscripten (neither /usr/share/nodejs nor /usr/lib/nodejs): install the emscripten package" >&2; exit 1; }
	$(EMSDK_ENV) emcmake cmake -S . -B build/web-obj -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	$(EMSDK_ENV) cmake --build build/web-obj -j $(JOBS)

# The browser test: the page served on 127.0.0.1 to headless Chromium on a phone-sized touch screen.
test-web: web
	NODE_PATH=$(CURDIR)/$(WEB_DEPS)/node_modules node --test tests/web/game.test.cjs

# Serves build/web to the local network and prints the addresses to open on a phone.
play-web: web
	NODE_PATH=$(CURDIR)/$(WEB_DEPS)/node_modules node web/serve.cjs --root build/web --host 0.0.0.0 --port $(WEB_PORT)

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

# The release programs without the release copies of the tests: `make test` runs the tests on the
# sanitizer build and needs only the programs (the bot's level runs use the release game).
RELEASE_PROGRAMS := heisthold heisthold_bench heisthold_icons render_sound
programs: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target $(RELEASE_PROGRAMS)

dev: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)

# A game that ends in a loss or a timeout is still a good run of `make play`.
play: build
	./build/release/heisthold play; rc=$$?; [ $$rc -le 2 ]

# The bot's ninety level runs play on the release build; everything else runs with sanitizers.
test: dev programs
	cmake --preset dev -DHH_BOT_BINARY=$(CURDIR)/build/release/heisthold >/dev/null
	ctest --preset dev -j $(JOBS)
	$(MAKE) --no-print-directory fuzz
	$(MAKE) --no-print-directory test-web

# Every shipped level for ten minutes of game time with the monkey and with the bot, sanitizers on,
# then ten minutes of fuzzing for each loader.
soak: dev
	HH_SOAK_SECONDS=600 ./build/dev/tests/test_game --gtest_filter='ShippedLevels/Soak.*'
	$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=600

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
		$$f -max_total_time=$(FUZZ_SECONDS) -timeout=60 -max_len=4096 -print_final_stats=0 build/fuzz/corpus/$$name $$seeds \
			2>build/fuzz/$$name.log || { tail -40 build/fuzz/$$name.log; exit 1; }; \
	done

format:
	find src tests bench fuzz tools -name '*.h' -o -name '*.cpp' | xargs clang-format -i

check-format:
	find src tests bench fuzz tools -name '*.h' -o -name '*.cpp' | xargs clang-format --dry-run --Werror

clean:
	rm -rf build
