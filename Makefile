# Set-up, build, run and test in two commands: `make run` and `make test`.
# Installs what is missing from Debian's packages (as root directly, otherwise through sudo).

# What building and running need; the tests and the benchmarks add theirs. The fuzzers need the
# runtime of the clang that the distribution's clang package gives, found once clang is there.
RUN_PACKAGES := cmake g++ make pkg-config libncurses-dev libasound2-dev
TEST_PACKAGES := $(RUN_PACKAGES) libvterm-dev libgtest-dev libgmock-dev man-db clang \
                 clang-format dpkg-dev file lintian bash-completion
BENCH_PACKAGES := $(RUN_PACKAGES) libvterm-dev libbenchmark-dev
# dpkg-shlibdeps for the package's Depends line, and file, by which CPack finds the binaries.
DEB_PACKAGES := $(RUN_PACKAGES) dpkg-dev file
BUILD := build
BUILD_SANITIZE := build-sanitize
BUILD_TSAN := build-tsan
JOBS := $(shell nproc 2>/dev/null || echo 2)

# WERROR=ON turns every warning into an error, as CI builds.
WERROR ?= OFF
CONFIGURE = cmake -DSKELVANE_WERROR=$(WERROR)
# The sanitizer build is clang's, so that both compilers build the whole tree.
CONFIGURE_CLANG = CC=clang CXX=clang++ $(CONFIGURE)

.PHONY: all deps deps-test deps-fuzz deps-bench deps-deb build build-tests build-sanitize \
        build-tsan run test format-check bench deb clean

all: build

# Installs whichever of PACKAGES is missing (apt-get update only then).
PACKAGES = $(RUN_PACKAGES)
deps:
	@tools/install-packages.sh $(PACKAGES)

deps-test:
	@$(MAKE) --no-print-directory deps PACKAGES="$(TEST_PACKAGES)"

# libFuzzer comes with clang's runtime, packaged by clang's major version.
deps-fuzz: deps-test
	@major=$$(clang --version 2>/dev/null | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n 1); \
	if [ -n "$$major" ]; then tools/install-packages.sh --optional libclang-rt-$$major-dev; fi

deps-bench:
	@$(MAKE) --no-print-directory deps PACKAGES="$(BENCH_PACKAGES)"

deps-deb:
	@$(MAKE) --no-print-directory deps PACKAGES="$(DEB_PACKAGES)"

# The program and the checker; the tests too when their libraries are there.
build: deps
	$(CONFIGURE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

build-tests: deps-test
	$(CONFIGURE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKELVANE_TESTS=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# clang's, when its sanitizer runtime is there (it comes with libFuzzer's package); g++'s
# otherwise, with a line that says so.
build-sanitize: deps-test deps-fuzz
	@if echo 'int main() { return 0; }' | clang++ -x c++ -fsanitize=address,undefined - \
	        -o /dev/null 2>/dev/null; then \
	    $(CONFIGURE_CLANG) -S . -B $(BUILD_SANITIZE) -DCMAKE_BUILD_TYPE=Debug \
	        -DSKELVANE_SANITIZE=ON -DSKELVANE_TESTS=ON >/dev/null; \
	else \
	    echo "The sanitizer build is g++'s: clang's sanitizer runtime is not installed"; \
	    $(CONFIGURE) -S . -B $(BUILD_SANITIZE) -DCMAKE_BUILD_TYPE=Debug \
	        -DSKELVANE_SANITIZE=ON -DSKELVANE_TESTS=ON >/dev/null; \
	fi
	cmake --build $(BUILD_SANITIZE) -j $(JOBS)

# ThreadSanitizer, for the sound's threads (g++'s; it does not go with the other sanitizers).
build-tsan: deps-test
	$(CONFIGURE) -S . -B $(BUILD_TSAN) -DCMAKE_BUILD_TYPE=Debug -DSKELVANE_TSAN=ON \
	    -DSKELVANE_TESTS=ON >/dev/null
	cmake --build $(BUILD_TSAN) -j $(JOBS)

# The program reads question.db from the current directory and saves sessions there, so it runs
# in a working folder that git ignores.
run: build
	mkdir -p work
	cp data/question.db work/question.db
	cd work && ../$(BUILD)/skelvane

# Every test in the normal, the sanitizer and the ThreadSanitizer build, the fuzz targets (their seed corpora replayed
# and each target fuzzed for a few seconds) and lintian on the package; the last line says
# whether everything passed.
FUZZ_SECONDS ?= 10
test: build-tests build-sanitize build-tsan deps-fuzz deb
	@tools/test-all.sh $(BUILD) $(BUILD_SANITIZE) $(BUILD_TSAN) $(FUZZ_SECONDS) $(JOBS)

# Every C++ file of the tree against .clang-format.
format-check: deps-test
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

# Start-up, bytes per screen change, key latency, memory and the loader, as tables.
bench: deps-bench
	$(CONFIGURE) -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DSKELVANE_BENCH=ON -DSKELVANE_TESTS=OFF >/dev/null
	cmake --build build-bench -j $(JOBS)
	build-bench/bench/loader_bench
	build-bench/bench/terminal_bench

# A Debian package of the installed copy, under /usr: skelvane_VERSION_ARCH.deb at the top of
# the tree, for `sudo apt install ./skelvane_*.deb`.
deb: deps-deb
	$(CONFIGURE) -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	    -DSKELVANE_TESTS=OFF >/dev/null
	cmake --build build-deb -j $(JOBS)
	cd build-deb && cpack -G DEB -B $(CURDIR)/build-deb/package >/dev/null
	cp build-deb/package/skelvane_*.deb .
	@ls skelvane_*.deb

clean:
	rm -rf $(BUILD) $(BUILD_SANITIZE) $(BUILD_TSAN) build-bench build-fuzz build-deb skelvane_*.deb
