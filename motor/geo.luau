--!native
-- Value types of the rules. A Vector3 is the VM's native vector, so that arithmetic on
-- positions allocates nothing; frames and colours are small immutable tables.
-- (--!native: the compiler keeps this script's type annotations, which tell the code
-- generator where a value is a vector.)
local vcrear = vector.create
local vdot = vector.dot
local vcruz = vector.cross
local vlargo = vector.magnitude
local vnormal = vector.normalize
local vmin = vector.min
local vmax = vector.max
local sqrt, sin, cos, asin, atan2, floor = math.sqrt, math.sin, math.cos, math.asin, math.atan2, math.floor
local setmetatable = setmetatable

local CERO = vcrear(0, 0, 0)
local EX = vcrear(1, 0, 0)
local EY = vcrear(0, 1, 0)
local EZ = vcrear(0, 0, 1)

-- A zero (or NaN) vector has no direction: it stays zero instead of turning into NaN,
-- which would otherwise spread into every frame built from it.
local function unidad(v: vector): vector
	local m = vlargo(v)
	if m > 0 then
		return vnormal(v)
	end
	return CERO
end

-- Vectors --------------------------------------------------------------------------------

local metodosVector = {
	Dot = function(a: vector, b: vector): number
		return vdot(a, b)
	end,
	Cross = function(a: vector, b: vector): vector
		return vcruz(a, b)
	end,
	Lerp = function(a: vector, b: vector, t: number): vector
		return a + (b - a) * t
	end,
	Min = function(a: vector, b: vector): vector
		return vmin(a, b)
	end,
	Max = function(a: vector, b: vector): vector
		return vmax(a, b)
	end,
}

-- Constant component keys never get here: the VM answers them itself.
local metaVector = {
	__index = function(v: vector, k: any): any
		if k == "Magnitude" then
			return vlargo(v)
		elseif k == "Unit" then
			return unidad(v)
		elseif k == "X" then
			return v.x
		elseif k == "Y" then
			return v.y
		elseif k == "Z" then
			return v.z
		end
		return metodosVector[k]
	end,
}

local Vector3 = {
	new = function(x: number?, y: number?, z: number?): vector
		return vcrear(x or 0, y or 0, z or 0)
	end,
	zero = CERO,
	one = vcrear(1, 1, 1),
	xAxis = EX,
	yAxis = EY,
	zAxis = EZ,
}

local Vector2 = {
	new = function(x: number?, y: number?)
		return { X = x or 0, Y = y or 0 }
	end,
}

-- Frames ---------------------------------------------------------------------------------

-- p position; x right, y up, z back: the columns of the rotation.
local CF = {}

local function marco(p: vector, x: vector, y: vector, z: vector)
	return setmetatable({ p = p, x = x, y = y, z = z }, CF)
end

local IDENTIDAD = marco(CERO, EX, EY, EZ)

-- The fields of a frame are read into typed locals: native code then does the vector
-- arithmetic in place instead of calling back into the VM.
local function aplicar(a, v: vector): vector
	local p: vector, x: vector, y: vector, z: vector = a.p, a.x, a.y, a.z
	return p + x * v.x + y * v.y + z * v.z
end

local function girar(a, v: vector): vector
	local x: vector, y: vector, z: vector = a.x, a.y, a.z
	return x * v.x + y * v.y + z * v.z
end

local function desdeEjeAngulo(e: vector, a: number)
	local c, s = cos(a), sin(a)
	local k = 1 - c
	local function rota(v: vector): vector
		return v * c + vcruz(e, v) * s + e * (vdot(e, v) * k)
	end
	return marco(CERO, rota(EX), rota(EY), rota(EZ))
end

local function lookAlong(p: vector, f: vector, arriba: vector?)
	-- No direction to look along: keep the identity axes, as lookAt does for equal points.
	if not (vlargo(f) > 0) then
		f = -EZ
	end
	local z = -vnormal(f)
	local x = vcruz(arriba or EY, z)
	if not (vlargo(x) >= 1e-5) then
		x = EX
	else
		x = vnormal(x)
	end
	return marco(p, x, vcruz(z, x), z)
end

local function inversa(s)
	local x: vector, y: vector, z: vector, p: vector = s.x, s.y, s.z, s.p
	return marco(
		-vcrear(vdot(x, p), vdot(y, p), vdot(z, p)),
		vcrear(x.x, y.x, z.x),
		vcrear(x.y, y.y, z.y),
		vcrear(x.z, y.z, z.z)
	)
end

local function ejeAngulo(s): (vector, number)
	local x: vector, y: vector, z: vector = s.x, s.y, s.z
	local c = (x.x + y.y + z.z - 1) / 2
	if c > 1 then
		c = 1
	elseif c < -1 then
		c = -1
	end
	local e = vcrear(y.z - z.y, z.x - x.z, x.y - y.x)
	-- acos(c) itself, taken as atan2(sin, cos): acos alone turns the rounding of a frame
	-- into an angle of 4e-4 near 0, and Lerp would turn equal frames about a noise axis.
	local a = atan2(vlargo(e) / 2, c)
	-- Near a half turn the antisymmetric part vanishes and the axis must come from the
	-- symmetric part, R + R' = 2c I + 2(1 - c) e e', or a half turn about Y would come out
	-- as a turn about X.
	if a > 3.1 then
		local k = 1 - c
		local xx, yy, zz = (x.x - c) / k, (y.y - c) / k, (z.z - c) / k
		local eje
		if xx >= yy and xx >= zz and xx > 0 then
			local ex = sqrt(xx)
			eje = vcrear(ex, (x.y + y.x) / (2 * k * ex), (x.z + z.x) / (2 * k * ex))
		elseif yy >= zz and yy > 0 then
			local ey = sqrt(yy)
			eje = vcrear((x.y + y.x) / (2 * k * ey), ey, (y.z + z.y) / (2 * k * ey))
		elseif zz > 0 then
			local ez = sqrt(zz)
			eje = vcrear((x.z + z.x) / (2 * k * ez), (y.z + z.y) / (2 * k * ez), ez)
		end
		if eje and vlargo(eje) > 0 then
			eje = vnormal(eje)
			if vdot(eje, e) < 0 then
				eje = -eje
			end
			return eje, a
		end
	end
	if vlargo(e) < 1e-6 then
		return EX, a
	end
	return vnormal(e), a
end

-- aplicar and girar written out, in the same order of operations.
local function multiplicar(a, b)
	local p: vector, x: vector, y: vector, z: vector = a.p, a.x, a.y, a.z
	if type(b) == "vector" then
		return p + x * b.x + y * b.y + z * b.z
	end
	local bp: vector, bx: vector, by: vector, bz: vector = b.p, b.x, b.y, b.z
	return marco(
		p + x * bp.x + y * bp.y + z * bp.z,
		x * bx.x + y * bx.y + z * bx.z,
		x * by.x + y * by.y + z * by.z,
		x * bz.x + y * bz.y + z * bz.z
	)
end

CF.__mul = multiplicar

CF.__add = function(a, v: vector)
	local p: vector = a.p
	return marco(p + v, a.x, a.y, a.z)
end

CF.__sub = function(a, v: vector)
	local p: vector = a.p
	return marco(p - v, a.x, a.y, a.z)
end

CF.__eq = function(a, b): boolean
	local ap: vector, bp: vector = a.p, b.p
	if ap ~= bp then
		return false
	end
	local ax: vector, bx: vector = a.x, b.x
	if ax ~= bx then
		return false
	end
	local ay: vector, by: vector = a.y, b.y
	if ay ~= by then
		return false
	end
	local az: vector, bz: vector = a.z, b.z
	return az == bz
end

local metodosMarco = {
	Inverse = inversa,
	PointToWorldSpace = function(s, q: vector): vector
		return aplicar(s, q)
	end,
	PointToObjectSpace = function(s, q: vector): vector
		local p: vector = s.p
		local d = q - p
		return vcrear(vdot(s.x, d), vdot(s.y, d), vdot(s.z, d))
	end,
	VectorToWorldSpace = function(s, q: vector): vector
		return girar(s, q)
	end,
	VectorToObjectSpace = function(s, q: vector): vector
		return vcrear(vdot(s.x, q), vdot(s.y, q), vdot(s.z, q))
	end,
	ToAxisAngle = ejeAngulo,
	ToOrientation = function(s): (number, number, number)
		local x: vector, y: vector, z: vector = s.x, s.y, s.z
		local sy = -z.y
		if sy > 1 then
			sy = 1
		elseif sy < -1 then
			sy = -1
		end
		return asin(sy), atan2(z.x, z.z), atan2(x.y, y.y)
	end,
	Lerp = function(s, o, t: number)
		if t >= 1 then
			return o
		end
		local e, a = ejeAngulo(multiplicar(inversa(s), o))
		local g = if a < 1e-4 then s else multiplicar(s, desdeEjeAngulo(e, a * t))
		-- Re-orthonormalised so the axes do not drift over many steps.
		local z = unidad(g.z)
		local x = unidad(vcruz(g.y, z))
		local sp: vector, op: vector = s.p, o.p
		return marco(sp + (op - sp) * t, x, vcruz(z, x), z)
	end,
}
for k, f in metodosMarco do
	CF[k] = f
end

CF.__index = function(s, k: any): any
	if k == "Position" then
		return s.p
	elseif k == "LookVector" then
		local z: vector = s.z
		return -z
	elseif k == "RightVector" then
		return s.x
	elseif k == "UpVector" then
		return s.y
	elseif k == "Rotation" then
		return marco(CERO, s.x, s.y, s.z)
	elseif k == "X" then
		local p: vector = s.p
		return p.x
	elseif k == "Y" then
		local p: vector = s.p
		return p.y
	elseif k == "Z" then
		local p: vector = s.p
		return p.z
	end
	return metodosMarco[k]
end

local CFrame = {
	new = function(x: any, y: number?, z: number?)
		if type(x) == "vector" then
			return marco(x, EX, EY, EZ)
		end
		return marco(vcrear(x or 0, y or 0, z or 0), EX, EY, EZ)
	end,
	fromMatrix = function(p: vector, x: vector, y: vector, z: vector?)
		return marco(p, x, y, z or unidad(vcruz(x, y)))
	end,
	fromAxisAngle = desdeEjeAngulo,
	lookAlong = lookAlong,
	lookAt = function(a: vector, b: vector, arriba: vector?)
		if a == b then
			return lookAlong(a, -EZ, arriba)
		end
		return lookAlong(a, b - a, arriba)
	end,
	Angles = function(a: number?, b: number?, c: number?)
		a, b, c = a or 0, b or 0, c or 0
		local ca, sa, cb, sb, cc, sc = cos(a), sin(a), cos(b), sin(b), cos(c), sin(c)
		return marco(
			CERO,
			vcrear(cb * cc, ca * sc + sa * sb * cc, sa * sc - ca * sb * cc),
			vcrear(-cb * sc, ca * cc - sa * sb * sc, sa * cc + ca * sb * sc),
			vcrear(sb, -sa * cb, ca * cb)
		)
	end,
	identity = IDENTIDAD,
}

-- Colours --------------------------------------------------------------------------------

local C3 = {}
C3.__index = C3

local function color(r: number, g: number, b: number)
	return setmetatable({ R = r, G = g, B = b }, C3)
end

C3.__eq = function(a, b): boolean
	return a.R == b.R and a.G == b.G and a.B == b.B
end

function C3.Lerp(a, b, t: number)
	return color(a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t)
end

local Color3 = {
	new = function(r: number?, g: number?, b: number?)
		return color(r or 0, g or 0, b or 0)
	end,
	fromRGB = function(r: number?, g: number?, b: number?)
		return color((r or 0) / 255, (g or 0) / 255, (b or 0) / 255)
	end,
	fromHSV = function(h: number, s: number, v: number)
		local i = floor(6 * h)
		local f = 6 * h - i
		local p = v * (1 - s)
		local q = v * (1 - f * s)
		local t = v * (1 - (1 - f) * s)
		local fila = i % 6
		if fila == 0 then
			return color(v, t, p)
		elseif fila == 1 then
			return color(q, v, p)
		elseif fila == 2 then
			return color(p, v, t)
		elseif fila == 3 then
			return color(p, q, v)
		elseif fila == 4 then
			return color(t, p, v)
		end
		return color(v, p, q)
	end,
}

-- Interface dimensions: plain arrays read by position ------------------------------------

local UDim = {
	new = function(escala: number?, desplazamiento: number?)
		return { escala or 0, desplazamiento or 0 }
	end,
}

local UDim2 = {
	new = function(a: number?, b: number?, c: number?, d: number?)
		return { a or 0, b or 0, c or 0, d or 0 }
	end,
	fromScale = function(a: number?, b: number?)
		return { a or 0, 0, b or 0, 0 }
	end,
	fromOffset = function(a: number?, b: number?)
		return { 0, a or 0, 0, b or 0 }
	end,
}

return {
	metaVector = metaVector,
	Vector3 = Vector3,
	Vector2 = Vector2,
	CFrame = CFrame,
	Color3 = Color3,
	UDim = UDim,
	UDim2 = UDim2,
}
