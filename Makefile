# The two commands of the README. Both install what they need first and are safe to repeat.
.PHONY: run run-linux test build bench fuzz deb clean dist check-release

run: build
	scripts/run.sh

# The Linux calibration screen's demonstration, on the simulated frame.
run-linux:
	scripts/deps.sh
	cmake --preset linux >/dev/null
	cmake --build --preset linux --target quenrick-calibrate-demo linux_walkthrough
	scripts/run-linux.sh

test:
	scripts/deps.sh
	scripts/test.sh

# The programs and the tools alone: the tests are not configured (make test configures them again).
build:
	scripts/deps.sh
	cmake --preset windows -DQUENRICK_TESTS=OFF >/dev/null
	cmake --build --preset windows --target Quenrick Quenrick-demo quenrick-cli quenrick-cli-demo walkthrough

bench: build
	cmake --build --preset windows --target bench minimal_dialog minimal_console exchange_cost quenrick-cli-demo
	cmake --preset linux >/dev/null
	cmake --build --preset linux --target kernel_bench touch_bench minimal_program quenrick-cli-static \
	  calibrate_bench minimal_sdl_window quenrick-calibrate-demo
	scripts/bench.sh

# The touch report parser under libFuzzer for a minute (or FUZZ_SECONDS), then its coverage.
fuzz:
	scripts/deps.sh fuzz
	scripts/fuzz-touch-reports.sh $(or $(FUZZ_SECONDS),60)

# The Debian packages of the Linux programs, amd64 and arm64, in build/deb/.
deb:
	scripts/deps.sh
	scripts/deb.sh

# What a user downloads, into dist/: the same commit gives the same bytes.
dist:
	scripts/deps.sh
	scripts/dist.sh

# The release built twice, from two clones at different paths, and the two SHA256SUMS compared. Slow.
check-release:
	scripts/deps.sh
	scripts/check-release.sh

clean:
	scripts/wine-stop.sh
	rm -rf build dist
