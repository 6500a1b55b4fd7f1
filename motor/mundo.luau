--!native
-- The world the rules run in: instances with properties, attributes and signals, services,
-- the numbering and change tracking of visible parts and their dump for the host, the clock,
-- the task scheduler, module loading and the rules' global environment.
-- (--!native: the compiler keeps this script's type annotations, which tell the code
-- generator where a value is a vector or a buffer.)
local entornoMotor = getfenv()
local geo = compilar("motor/geo", entornoMotor)()

local W = {}
W.geo = geo
W.metaVector = geo.metaVector

local CFrame, Color3, Vector3, UDim2 = geo.CFrame, geo.Color3, geo.Vector3, geo.UDim2
local CF = getmetatable(CFrame.identity)
local C3 = getmetatable(Color3.new())
local IDENTIDAD = CFrame.identity

local rawget, rawset, setmetatable, getmetatable, type, tostring, select, next =
	rawget, rawset, setmetatable, getmetatable, type, tostring, select, next
local tclone, tmove, tfind, tremove, tunpack, tconcat =
	table.clone, table.move, table.find, table.remove, table.unpack, table.concat
local crear, resume, running, yield, isyieldable =
	coroutine.create, coroutine.resume, coroutine.running, coroutine.yield, coroutine.isyieldable
local writef32 = buffer.writef32
local relojReal = os.clock
local dinfo, traceback = debug.info, debug.traceback

local MAX_REGISTROS = 20000
local BYTES_REGISTRO = 84

-- Failures -------------------------------------------------------------------------------

function W.fallo(texto: any)
	avisarFallo(tostring(texto))
end

-- Coroutines, signals --------------------------------------------------------------------

-- A failing coroutine is reported with its traceback and abandoned; the caller goes on.
local function seguir(co: thread, ...)
	local ok, e = resume(co, ...)
	if not ok then
		W.fallo(tostring(e) .. "\n" .. traceback(co))
	end
end

local function lanzar(f: any, ...): thread
	local co = if type(f) == "thread" then f else crear(f)
	seguir(co, ...)
	return co
end
W.lanzar = lanzar

-- Profiling keys of handlers, one string per function.
local clavesPerfil = setmetatable({}, { __mode = "k" })
local function clavePerfil(f: any): string
	local k = clavesPerfil[f]
	if not k then
		local fuente, linea = dinfo(f, "sl")
		k = tostring(fuente) .. ":" .. tostring(linea)
		clavesPerfil[f] = k
	end
	return k
end

local function sumarPerfil(perfil, clave: string, t: number)
	perfil[clave] = (perfil[clave] or 0) + t
end

local Conexion = {}
Conexion.__index = Conexion

-- The list is replaced, never edited, so a firing in progress keeps the list it started with.
function Conexion:Disconnect()
	if not self.Connected then
		return
	end
	self.Connected = false
	local s = self.senal
	local lista = s.lista
	local i = tfind(lista, self)
	if i then
		local nueva = tclone(lista)
		tremove(nueva, i)
		s.lista = nueva
	end
end

local Senal = {}
Senal.__index = Senal

local function nuevaSenal()
	return setmetatable({ lista = {} }, Senal)
end
W.nuevaSenal = nuevaSenal

local function conectar(s, f, una: boolean)
	-- Caught here rather than when the signal fires, where it would stop whoever fired it.
	if type(f) ~= "function" then
		error("Connect necesita una función y recibió " .. typeof(f), 3)
	end
	local c = setmetatable({ Connected = true, f = f, senal = s, una = una }, Conexion)
	local nueva = tclone(s.lista)
	nueva[#nueva + 1] = c
	s.lista = nueva
	return c
end

function Senal:Connect(f)
	return conectar(self, f, false)
end

function Senal:Once(f)
	return conectar(self, f, true)
end

function Senal:fire(...)
	local lista = self.lista
	for i = 1, #lista do
		local c = lista[i]
		if not c.Connected then
			continue
		end
		if c.una then
			c:Disconnect()
		end
		local perfil = W.perfil
		if perfil then
			local t0 = relojReal()
			lanzar(c.f, ...)
			sumarPerfil(perfil, clavePerfil(c.f), relojReal() - t0)
		else
			lanzar(c.f, ...)
		end
	end
end

-- Enumerations: items made on first use, one table per type and name ---------------------

local Enum = setmetatable({}, {
	__index = function(t, tipo)
		local items = setmetatable({}, {
			__index = function(items, nombre)
				local item = { Name = nombre, Value = 0, EnumType = tipo }
				rawset(items, nombre, item)
				return item
			end,
		})
		rawset(t, tipo, items)
		return items
	end,
})
W.Enum = Enum

-- Instances ------------------------------------------------------------------------------

-- W.volcar spells this table out; keep the two in step.
local PIEZAS = { Part = 0, WedgePart = 3, Seat = 0, SpawnLocation = 0 }
local GUI = { Frame = true, TextLabel = true, TextButton = true }
local FORMAS = { Ball = 1, Cylinder = 2, Block = 0 }
local MATERIAL = {
	Neon = 1,
	Metal = 2,
	DiamondPlate = 2,
	Glass = 3,
	ForceField = 4,
	CrackedLava = 5,
	Concrete = 6,
	Slate = 6,
	Fabric = 6,
}
local SENALES = {}
for _, n in
	{
		"ChildAdded",
		"ChildRemoved",
		"Activated",
		"Triggered",
		"CharacterAdded",
		"Died",
		"GamepadDisconnected",
		"WindowFocusReleased",
		"InputBegan",
		"InputChanged",
		"InputEnded",
		"OnServerEvent",
		"OnClientEvent",
		"PlayerAdded",
		"PlayerRemoving",
		"Heartbeat",
		"PreSimulation",
	}
do
	SENALES[n] = true
end
local VISUALES = {
	CFrame = true,
	Size = true,
	Color = true,
	Transparency = true,
	LocalTransparencyModifier = true,
	Material = true,
	Shape = true,
	CastShadow = true,
}
-- The engine's own fields live in the instance table itself, never among the properties:
-- writing one stores it raw, reading one that is absent is nil without a search.
local CAMPOS = {
	pr = true,
	hijos = true,
	clase = true,
	at = true,
	ev = true,
	cambios = true,
	numero = true,
	sucia = true,
	esUnion = true,
	union = true,
	hija = true,
	numeroSonido = true,
	red = true,
	noRed = true,
	noRedHijos = true,
	redMuerto = true,
}
W.campos = CAMPOS

local GRIS = Color3.new(0.64, 0.64, 0.65)
local BLANCO = Color3.new(1, 1, 1)
local NEGRO = Color3.new(0, 0, 0)
local CERO = Vector3.zero

local I = {} -- metatable of every instance
local M = {} -- the methods every instance answers
W.I = I

W.pantalla = { X = 1280, Y = 720 }
W.emisores = {}
-- Sounds that can be heard: sound → the world clock of its last Play. A sound is in it from
-- its Play to its Stop, Pause, Destroy or end, so the frame's sound list never walks the rest.
W.sonando = {}
-- Sound numbers are handed out once and never reused: the mixer keys its voices by them.
W.sonidosHechos = 0
W.reloj = 100
W.modulos = {}

-- Change tracking: parts not yet dumped, in the order they changed; `nsucias` is always
-- #sucias, kept apart because the length operator searches the array each time.
local sucias = {}
local nsucias = 0
local numeros = 0
local libres = {}

local function ensuciar(o)
	if rawget(o, "numero") and not o.sucia then
		o.sucia = true
		nsucias += 1
		sucias[nsucias] = o
	end
end

local function ensuciarTodo(o)
	ensuciar(o)
	local hijos = o.hijos
	for i = 1, #hijos do
		ensuciarTodo(hijos[i])
	end
end
W.ensuciar = ensuciar

local NACE = {
	TextLabel = { Text = "", TextSize = 14 },
	TextButton = { Text = "", TextSize = 14 },
	ScreenGui = { Enabled = true },
	BillboardGui = { Enabled = true, MaxDistance = 1e9 },
	SurfaceGui = { Enabled = true },
	Sound = { Volume = 0.5, PlaybackSpeed = 1, SoundId = "" },
	UIScale = { Scale = 1 },
	Camera = { FieldOfView = 70, CFrame = IDENTIDAD },
	Smoke = { Enabled = true, Size = 5 },
	Fire = { Enabled = true, Size = 5 },
	IntValue = { Value = 0 },
	Humanoid = { Health = 100, JumpPower = 50, JumpHeight = 7, WalkSpeed = 16 },
}

local TAM_PIEZA = Vector3.new(4, 1, 2)
local LISO = Enum.Material.SmoothPlastic

local function nuevo(clase: string)
	local forma = PIEZAS[clase]
	if forma then
		-- Built whole, so that the thousands of parts of an arena take one allocation each
		-- instead of growing their tables key by key.
		local pr = {
			Name = if forma == 3 then "Wedge" else clase,
			Transparency = 0,
			LocalTransparencyModifier = 0,
			CFrame = IDENTIDAD,
			Size = TAM_PIEZA,
			Color = GRIS,
			CastShadow = true,
			AssemblyLinearVelocity = CERO,
			Material = LISO,
			CanCollide = true,
		}
		local n = #libres
		local numero
		if n > 0 then
			numero = libres[n]
			libres[n] = nil
		else
			numeros += 1
			numero = numeros
		end
		return setmetatable({
			pr = pr,
			hijos = {},
			clase = clase,
			at = {},
			ev = {},
			cambios = {},
			numero = numero,
			sucia = false,
		}, I)
	end
	local pr: { [any]: any } = { Name = clase }
	local o = setmetatable({ pr = pr, hijos = {}, clase = clase, at = {}, ev = {}, cambios = {} }, I)
	if GUI[clase] then
		pr.Visible = true
		pr.ZIndex = 1
		pr.LayoutOrder = 0
		pr.BackgroundTransparency = 0
		pr.TextTransparency = 0
		pr.BackgroundColor3 = BLANCO
		pr.TextColor3 = NEGRO
		pr.Size = UDim2.new()
		pr.Position = UDim2.new()
		pr.AnchorPoint = { X = 0, Y = 0 }
		pr.TextStrokeTransparency = 1
	elseif clase == "Weld" or clase == "Motor6D" then
		pr.C0 = IDENTIDAD
		o.esUnion = true
	end
	local nace = NACE[clase]
	if nace then
		for k, v in nace do
			pr[k] = v
		end
		if clase == "ScreenGui" then
			pr.AbsoluteSize = W.pantalla
		elseif clase == "Sound" then
			local n = W.sonidosHechos + 1
			W.sonidosHechos = n
			o.numeroSonido = n
		elseif clase == "Smoke" or clase == "Fire" then
			local emisores = W.emisores
			emisores[#emisores + 1] = o
		end
	end
	return o
end
W.nuevo = nuevo

local servicios = {}
local function servicio(n: string)
	local s = servicios[n]
	if not s then
		s = nuevo(n)
		servicios[n] = s
	end
	return s
end
W.servicio = servicio

local function senalDe(o, k: string)
	local ev = o.ev
	local s = ev[k]
	if not s then
		s = nuevaSenal()
		ev[k] = s
	end
	return s
end

local function primerHijo(o, nombre: any)
	local hijos = o.hijos
	for i = 1, #hijos do
		local h = hijos[i]
		if h.pr.Name == nombre then
			return h
		end
	end
	return nil
end

-- A weld holds its Part1 only while it has a Part0 and still names that part.
local function unionActiva(o)
	local u = rawget(o, "union")
	if u and u.hija == o and u.pr.Part0 ~= nil then
		return u
	end
	return nil
end

function I.__index(o, k: any): any
	local m = M[k]
	if m ~= nil then
		return m
	end
	if CAMPOS[k] then
		return nil
	end
	if k == "CFrame" then
		local u = unionActiva(o)
		if u then
			local pu = u.pr
			return pu.Part0.CFrame * pu.C0
		end
	end
	local pr = o.pr
	local v = pr[k]
	if v ~= nil then
		return v
	end
	if k == "Position" and rawget(o, "numero") then
		return o.CFrame.p
	end
	if SENALES[k] then
		return senalDe(o, k)
	end
	return primerHijo(o, k)
end

local function ponerPadre(s, p)
	local pr = s.pr
	local viejo = pr.Parent
	if p == viejo then
		return
	end
	if p ~= nil then
		if getmetatable(p) ~= I then
			error("el padre debe ser un objeto", 3)
		end
		-- A cycle would hang every walk up or down the tree.
		local a = p
		while a ~= nil do
			if a == s then
				error("no se puede poner un objeto dentro de sí mismo", 3)
			end
			a = a.pr.Parent
		end
	end
	if viejo ~= nil then
		local hermanos = viejo.hijos
		local i = tfind(hermanos, s)
		if i then
			tremove(hermanos, i)
		end
		-- Without its mesh the part is no longer a ball.
		if s.clase == "SpecialMesh" then
			ensuciar(viejo)
		end
		local quitado = viejo.ev.ChildRemoved
		if quitado then
			quitado:fire(s)
		end
	end
	pr.Parent = p
	if p ~= nil then
		local hijos = p.hijos
		hijos[#hijos + 1] = s
		if s.clase == "SpecialMesh" then
			ensuciar(p)
		end
	end
	ensuciarTodo(s)
	local alPadre = W.alPadre
	if alPadre then
		alPadre(s, p)
	end
	if p ~= nil then
		local agregado = p.ev.ChildAdded
		if agregado then
			agregado:fire(s)
		end
	end
end

-- Lets a welded part go: it stays where it was last seen.
local function soltar(w)
	local h = w.hija
	if h then
		if rawget(h, "union") == w then
			local p0 = w.pr.Part0
			if p0 ~= nil then
				h.pr.CFrame = p0.CFrame * w.pr.C0
			end
			h.union = nil
		end
		w.hija = nil
		ensuciar(h)
	end
end

function I.__newindex(o, k: any, x: any)
	-- The write of every moving part, taken first: what the general path below does for this
	-- key (a visual property; nothing of the weld branch), with the key known, which spares
	-- three lookups by a variable key.
	if k == "CFrame" then
		local pr = o.pr
		local viejo = pr.CFrame
		pr.CFrame = x
		if viejo ~= x then
			if rawget(o, "numero") and not o.sucia then
				o.sucia = true
				nsucias += 1
				sucias[nsucias] = o
			end
			local alCambio = W.alCambio
			if alCambio and rawget(o, "red") then
				alCambio(o, k)
			end
			local s = o.cambios.CFrame
			if s then
				s:fire()
			end
		end
		return
	end
	if k == "Parent" then
		ponerPadre(o, x)
		return
	end
	if CAMPOS[k] then
		rawset(o, k, x)
		return
	end
	local pr = o.pr
	if k == "Sit" and x == false then
		-- Online the server owns the seats: the platform asks it instead.
		local levantar = W.levantar
		if levantar and levantar(o) then
			return
		end
		local asiento = pr.SeatPart
		if asiento then
			asiento:Levantar()
		end
		return
	end
	local viejo = pr[k]
	pr[k] = x
	local cambio = viejo ~= x
	if cambio and VISUALES[k] and rawget(o, "numero") and not o.sucia then
		o.sucia = true
		nsucias += 1
		sucias[nsucias] = o
	end
	if rawget(o, "esUnion") then
		if k == "Part1" then
			local antes = o.hija
			if antes and antes ~= x then
				soltar(o)
			end
			if x ~= nil then
				x.union = o
				o.hija = x
				ensuciar(x)
			end
		elseif k == "C0" or k == "Part0" then
			local h = o.hija
			if h then
				ensuciar(h)
			end
		end
	end
	if cambio then
		local alCambio = W.alCambio
		if alCambio and rawget(o, "red") then
			alCambio(o, k)
		end
		local s = o.cambios[k]
		if s then
			s:fire()
		end
	end
end

-- Methods --------------------------------------------------------------------------------

function M.SetAttribute(o, k: string, x: any)
	local at = o.at
	if at[k] == x then
		return
	end
	at[k] = x
	local cambios = o.cambios
	local alCambio = W.alCambio
	local replicado = alCambio and rawget(o, "red")
	if replicado or next(cambios) ~= nil then
		local clave = "@" .. k
		if replicado then
			alCambio(o, clave)
		end
		local s = cambios[clave]
		if s then
			s:fire()
		end
	end
end

function M.GetAttribute(o, k: string)
	return o.at[k]
end

local function senalCambio(o, clave: string)
	local cambios = o.cambios
	local s = cambios[clave]
	if not s then
		s = nuevaSenal()
		cambios[clave] = s
	end
	return s
end

function M.GetAttributeChangedSignal(o, k: string)
	return senalCambio(o, "@" .. k)
end

function M.GetPropertyChangedSignal(o, k: string)
	return senalCambio(o, k)
end

function M.GetChildren(o)
	return tclone(o.hijos)
end

function M.Destroy(o)
	local alDestruir = W.alDestruir
	if alDestruir then
		alDestruir(o)
	end
	ponerPadre(o, nil)
	local pr = o.pr
	pr.muerto = true
	if o.clase == "Sound" then
		pr.suena = false
		W.sonando[o] = nil
	end
	if rawget(o, "esUnion") then
		soltar(o)
	end
	-- A part that waits for no record (never shown, or already dumped hidden) gives its
	-- number back now; otherwise the dump frees it after its last record.
	local n = rawget(o, "numero")
	if n and not o.sucia then
		o.numero = nil
		libres[#libres + 1] = n
	end
	local hijos = tclone(o.hijos)
	for i = 1, #hijos do
		hijos[i]:Destroy()
	end
end

function M.ClearAllChildren(o)
	local hijos = tclone(o.hijos)
	for i = 1, #hijos do
		hijos[i]:Destroy()
	end
end

function M.FindFirstChild(o, n: string)
	return primerHijo(o, n)
end

function M.WaitForChild(o, n: string)
	local h = primerHijo(o, n)
	if h == nil then
		error("falta " .. tostring(n) .. " en " .. tostring(o.pr.Name), 2)
	end
	return h
end

function M.FindFirstChildOfClass(o, c: string)
	local hijos = o.hijos
	for i = 1, #hijos do
		local h = hijos[i]
		if h.clase == c then
			return h
		end
	end
	return nil
end

function M.IsA(o, c: string): boolean
	return o.clase == c or (c == "BasePart" and rawget(o, "numero") ~= nil)
end

function M.IsDescendantOf(o, a): boolean
	local p = o.pr.Parent
	while p ~= nil do
		if p == a then
			return true
		end
		p = p.pr.Parent
	end
	return false
end

local function clonar(o)
	local c = nuevo(o.clase)
	for k, v in o.pr do
		if k ~= "Parent" then
			c[k] = v
		end
	end
	local hijos = o.hijos
	for i = 1, #hijos do
		local h = hijos[i]
		if not rawget(h, "esUnion") then
			clonar(h).Parent = c
		end
	end
	return c
end
M.Clone = clonar

function M.PivotTo(o, c)
	local pp = o.pr.PrimaryPart
	if pp then
		pp.CFrame = c
	end
end

function M.GetPivot(o)
	local pp = o.pr.PrimaryPart
	if pp then
		return pp.CFrame
	end
	return IDENTIDAD
end

function M.BulkMoveTo(_, piezas, marcos)
	for i = 1, #piezas do
		piezas[i].CFrame = marcos[i]
	end
end

function M.Play(o)
	local pr = o.pr
	pr.suena = true
	pr.vuelta = (pr.vuelta or 0) + 1
	-- A destroyed sound is silent even if somebody plays it.
	if o.clase == "Sound" and not pr.muerto then
		W.sonando[o] = W.reloj
	end
end

function M.Stop(o)
	o.pr.suena = false
	W.sonando[o] = nil
end
M.Pause = M.Stop

function M.Emit(o, n: number)
	local padre = o.pr.Parent
	if padre == nil then
		return
	end
	local cf = padre.CFrame
	if getmetatable(cf) ~= CF then
		return
	end
	local c = GRIS
	local secuencia = o.pr.Color
	if type(secuencia) == "table" and getmetatable(secuencia[1]) == C3 then
		c = secuencia[1]
	end
	confeti(cf.p, n, c)
end

function M.LoadAsync()
	return Enum.AssetFetchStatus.Failure
end

function M.SetStateEnabled() end
function M.SetNetworkOwner() end
function M.SetCoreGuiEnabled() end

function M.IsStudio(): boolean
	return false
end

function M.GetFocusedTextBox()
	return nil
end

function M.GetLastInputType()
	return W.entrada or Enum.UserInputType.Keyboard
end

function M.GetServerTimeNow(): number
	return W.reloj + (W.desfase or 0)
end

function M.GetPlayers(o)
	return tclone(o.hijos)
end

function M.GetPlayerFromCharacter(o, c)
	if c == nil then
		return nil
	end
	local hijos = o.hijos
	for i = 1, #hijos do
		local h = hijos[i]
		if h.pr.Character == c then
			return h
		end
	end
	return nil
end

function M.GetPlayerByUserId(o, id)
	local hijos = o.hijos
	for i = 1, #hijos do
		local h = hijos[i]
		if h.pr.UserId == id then
			return h
		end
	end
	return nil
end

function M.BindToRenderStep(_, _nombre, _prioridad, f)
	W.dibujar = f
end

local ELEVAR = CFrame.new(0, 2.5, 0)

function M.Sit(asiento, h)
	local antes = h.pr.SeatPart
	if antes then
		antes:Levantar()
	end
	h.SeatPart = asiento
	local modelo = h.pr.Parent
	local raiz = modelo and primerHijo(modelo, "HumanoidRootPart")
	if raiz then
		raiz.CFrame = asiento.CFrame * ELEVAR
	end
	asiento.Occupant = h
end

function M.Levantar(asiento)
	local h = asiento.pr.Occupant
	if h then
		h.SeatPart = nil
		asiento.Occupant = nil
	end
end

function M.LoadCharacterAsync(j)
	local modelo = nuevo("Model")
	local humanoide = nuevo("Humanoid")
	humanoide.Parent = modelo
	local raiz = nuevo("Part")
	raiz.Name = "HumanoidRootPart"
	raiz.Transparency = 1
	raiz.Parent = modelo
	modelo.PrimaryPart = raiz
	modelo.Parent = W.espacio
	j.Character = modelo
	local s = j.ev.CharacterAdded
	if s then
		s:fire(modelo)
	end
end

function M.FireServer(o, ...)
	local red = W.red
	if red then
		red.alServidor(o, ...)
	else
		senalDe(o, "OnServerEvent"):fire(W.jugador, ...)
	end
end

function M.FireAllClients(o, ...)
	local red = W.red
	if red then
		red.aClientes(o, nil, ...)
	else
		senalDe(o, "OnClientEvent"):fire(...)
	end
end

function M.FireClient(o, j, ...)
	local red = W.red
	if red then
		red.aClientes(o, j, ...)
	elseif j == W.jugador then
		senalDe(o, "OnClientEvent"):fire(...)
	end
end

W.M = M

-- The part dump --------------------------------------------------------------------------

local memoria = buffer.create(MAX_REGISTROS * BYTES_REGISTRO)
W.memoria = memoria

-- Writes the changed parts (at most 20000, the rest carried over in order) and returns
-- how many. A property of the wrong type is written as its default: one bad value must
-- not stop every frame.
function W.volcar(): number
	local total = nsucias
	local n = if total > MAX_REGISTROS then MAX_REGISTROS else total
	local espacio = W.espacio
	local b: buffer = memoria
	local ultimoM, ultimoMaterial = nil, 0 -- nil is no material: code 0
	local ultimoC, ultimoColor = nil, GRIS -- nil is no colour: the grey
	for i = 1, n do
		local o = sucias[i]
		o.sucia = false
		local pr = o.pr
		local numero = o.numero
		local base = (i - 1) * BYTES_REGISTRO

		local t, l = pr.Transparency, pr.LocalTransparencyModifier
		if type(t) ~= "number" then
			t = 0
		end
		if type(l) ~= "number" then
			l = 0
		end
		local alfa = (1 - t) * (1 - l)
		-- rawequal here and below: these tables have no __eq, and native code would still
		-- call into the VM to look for one.
		local p = pr.Parent
		while p ~= nil and not rawequal(p, espacio) do
			p = p.pr.Parent
		end
		if p == nil then
			alfa = 0
		end

		-- unionActiva, written out: this loop runs for every changed part.
		local cf, padre = pr.CFrame, 0
		local u = rawget(o, "union")
		if u and rawequal(u.hija, o) then
			local pu = u.pr
			local p0 = pu.Part0
			if p0 ~= nil then
				cf = pu.C0
				padre = rawget(p0, "numero") or 0
			end
		end
		if not rawequal(getmetatable(cf), CF) then
			cf = IDENTIDAD
		end

		-- PIEZAS[o.clase] spelled out: comparing interned strings is cheaper than a lookup.
		local clase = o.clase
		local forma
		if clase == "Part" or clase == "Seat" or clase == "SpawnLocation" then
			forma = 0
		elseif clase == "WedgePart" then
			forma = 3
		end
		if forma == 0 then
			local hijos = o.hijos
			for j = 1, #hijos do
				if hijos[j].clase == "SpecialMesh" then
					forma = 1
					break
				end
			end
			if forma == 0 then
				local s = pr.Shape
				forma = if type(s) == "table" then FORMAS[s.Name] or 0 else 0
			end
		end
		-- Parts of one frame mostly share their material item and often their colour (clones
		-- share the table): the last one seen is remembered, within this dump only.
		local m = pr.Material
		local material
		if rawequal(m, ultimoM) then
			material = ultimoMaterial
		else
			material = if type(m) == "table" then MATERIAL[m.Name] or 0 else 0
			ultimoM, ultimoMaterial = m, material
		end
		local c = pr.Color
		if rawequal(c, ultimoC) then
			c = ultimoColor
		else
			ultimoC = c
			if not rawequal(getmetatable(c), C3) then
				c = GRIS
			end
			ultimoColor = c
		end
		local medida = pr.Size
		if type(medida) ~= "vector" then
			medida = CERO
		end
		-- Typed only once they are sure to be vectors, so that native code reads their
		-- components in place.
		local tam: vector = medida
		local pos: vector, x: vector, y: vector = cf.p, cf.x, cf.y

		writef32(b, base, numero)
		writef32(b, base + 4, forma)
		writef32(b, base + 8, material)
		writef32(b, base + 12, if pr.CastShadow then 1 else 0)
		writef32(b, base + 16, alfa)
		writef32(b, base + 20, c.R)
		writef32(b, base + 24, c.G)
		writef32(b, base + 28, c.B)
		writef32(b, base + 32, tam.x)
		writef32(b, base + 36, tam.y)
		writef32(b, base + 40, tam.z)
		writef32(b, base + 44, padre)
		writef32(b, base + 48, pos.x)
		writef32(b, base + 52, pos.y)
		writef32(b, base + 56, pos.z)
		writef32(b, base + 60, x.x)
		writef32(b, base + 64, x.y)
		writef32(b, base + 68, x.z)
		writef32(b, base + 72, y.x)
		writef32(b, base + 76, y.y)
		writef32(b, base + 80, y.z)

		-- The number is free only once its last record is written.
		if pr.muerto then
			o.numero = nil
			libres[#libres + 1] = numero
		end
	end
	-- Entry by entry rather than table.clear, which wipes the whole capacity the list ever
	-- reached (tens of thousands of slots after a big frame) for a few changed parts.
	if n == total then
		for i = 1, n do
			sucias[i] = nil
		end
		nsucias = 0
	else
		tmove(sucias, n + 1, total, 1)
		for i = total - n + 1, total do
			sucias[i] = nil
		end
		nsucias = total - n
	end
	return n
end

-- How many changed parts wait for the dump.
function W.pendientes(): number
	return nsucias
end

-- Clock and tasks ------------------------------------------------------------------------

-- Sleeping tasks in the order they went to sleep, as three parallel lists so that a wait
-- allocates nothing: the coroutine, its due time, and what to resume it with. That is the
-- value task.wait returns, or for task.defer and task.delay a pack { n = count, ... } of
-- their values (a nil among them would cut an array short); a waited value that is itself
-- a table is packed too, so a table there is always a pack. `ndormidas` counts the entries.
local hilos, plazos, valores = {}, {}, {}
local ndormidas = 0
-- The lists of the previous pass, kept empty for the next.
local hilosR, plazosR, valoresR = {}, {}, {}

local function dormir(co: thread, cuando: number, v: any)
	local n = ndormidas + 1
	ndormidas = n
	hilos[n] = co
	plazos[n] = cuando
	valores[n] = v
end

local function empaquetar(...)
	return { n = select("#", ...), ... }
end

-- seguir for the one value of a wait, without the cost of a variable argument list.
local function seguirCon(co: thread, v: any)
	local ok, e = resume(co, v)
	if not ok then
		W.fallo(tostring(e) .. "\n" .. traceback(co))
	end
end

local task = {}
task.spawn = lanzar

function task.defer(f: any, ...)
	local co = if type(f) == "thread" then f else crear(f)
	dormir(co, W.reloj, empaquetar(...))
	return co
end

function task.delay(s: number?, f: any, ...)
	local co = if type(f) == "thread" then f else crear(f)
	dormir(co, W.reloj + (s or 0), empaquetar(...))
	return co
end

function task.wait(s: number?): number
	s = s or 0
	if not isyieldable() then
		error("task.wait solo puede esperar dentro de una tarea", 2)
	end
	dormir(running(), W.reloj + s, if type(s) == "table" then empaquetar(s) else s)
	return yield()
end
W.task = task

function W.paso(dt: number)
	W.reloj += dt
	local rs = servicio("RunService")
	local ev = rs.ev
	local pre = ev.PreSimulation
	if pre then
		pre:fire(dt)
	end
	local antes = W.antes
	if antes then
		antes(dt)
	end
	local latido = ev.Heartbeat
	if latido then
		latido:fire(dt)
	end

	local perfil = W.perfil
	local t0 = if perfil then relojReal() else 0
	-- Tasks queued during this pass land in the fresh lists, after the ones still sleeping
	-- that came before them, and wait for the next step.
	local viejos, vplazos, vvalores, n = hilos, plazos, valores, ndormidas
	hilos, plazos, valores, ndormidas = hilosR, plazosR, valoresR, 0
	hilosR, plazosR, valoresR = viejos, vplazos, vvalores
	local ahora = W.reloj
	for i = 1, n do
		local co, cuando, v = viejos[i], vplazos[i], vvalores[i]
		viejos[i], vplazos[i], vvalores[i] = nil, nil, nil
		if ahora >= cuando then
			if type(v) == "table" then
				seguir(co, tunpack(v, 1, v.n))
			else
				seguirCon(co, v)
			end
		else
			dormir(co, cuando, v)
		end
	end
	if perfil then
		sumarPerfil(perfil, "(tareas dormidas)", relojReal() - t0)
	end

	local dibujar = W.dibujar
	if dibujar then
		local t1 = if perfil then relojReal() else 0
		lanzar(dibujar, dt)
		if perfil then
			sumarPerfil(perfil, "(dibujar)", relojReal() - t1)
		end
	end
end

-- How many tasks sleep.
function W.dormidas(): number
	return ndormidas
end

-- Random numbers: a Lehmer generator, the same sequence for the same seed ---------------

local MODULO = 2147483647

local Aleatorio = {}
Aleatorio.__index = Aleatorio

function Aleatorio:NextNumber(a: number?, b: number?): number
	a = a or 0
	b = b or 1
	local e = self.estado * 48271 % MODULO
	self.estado = e
	return a + e / MODULO * (b - a)
end

function Aleatorio:NextInteger(a: number, b: number): number
	return a + math.floor(self:NextNumber() * (b - a + 1))
end

local Random = {}
function Random.new(s: number?)
	local semilla = s or math.random(1, 1000000)
	local estado = semilla * 7919 % MODULO + 1
	-- A state of 0 mod the modulus would stay 0 for ever.
	if estado % MODULO == 0 then
		estado = 1
	end
	local r = setmetatable({ estado = estado }, Aleatorio)
	r:NextNumber()
	return r
end

-- The crowd hand-off ---------------------------------------------------------------------

W.publicoEstado = buffer.create(24)

local VizuzurAV = {}

local function ponerMarco(lista, n: number, cf): number
	local p, x, y = cf.p, cf.x, cf.y
	lista[n + 1], lista[n + 2], lista[n + 3] = p.x, p.y, p.z
	lista[n + 4], lista[n + 5], lista[n + 6] = x.x, x.y, x.z
	lista[n + 7], lista[n + 8], lista[n + 9] = y.x, y.y, y.z
	return n + 9
end

function VizuzurAV.publico(gente)
	local lista = {}
	local n = 0
	for i = 1, #gente do
		local g = gente[i]
		local partes = g.partes or {}
		lista[n + 1], lista[n + 2], lista[n + 3] = g.ritmo, g.fase, g.angulo
		lista[n + 4], lista[n + 5] = g.bando or 0, #partes
		n = ponerMarco(lista, n + 5, g.base)
		for j = 1, #partes do
			local e = partes[j]
			local p = e[1]
			lista[n + 1] = if type(p) == "table" then rawget(p, "numero") or 0 else 0
			lista[n + 2] = if e[3] then 1 else 0
			n = ponerMarco(lista, n + 2, e[2])
		end
	end
	W.publicoLista = lista
end

function VizuzurAV.publicoEstado(t: number, animo: number, f1: number, f2: number, ola: number, nivel: number)
	local b = W.publicoEstado
	writef32(b, 0, t)
	writef32(b, 4, animo)
	writef32(b, 8, f1)
	writef32(b, 12, f2)
	writef32(b, 16, ola)
	writef32(b, 20, nivel)
end

-- Modules and the rules' environment ----------------------------------------------------

local comun = {}
setmetatable(comun, { __index = entornoMotor })
W.comun = comun

local metaEntorno = { __index = comun }
local function entorno(s)
	return setmetatable({ script = s }, metaEntorno)
end
W.entorno = entorno

local hechos = {}
W.hechos = hechos

function W.requerir(m)
	if type(m) ~= "table" or getmetatable(m) ~= I then
		error("require necesita un ModuleScript y recibió " .. typeof(m), 2)
	end
	local v = hechos[m]
	if v ~= nil then
		return v
	end
	v = W.modulos[m]
	if v == nil then
		v = compilar(m.pr.ruta, entorno(m))()
	end
	hechos[m] = v
	return v
end

function W.correr(ruta: string, donde)
	local s = nuevo("Script")
	s.pr.ruta = ruta
	s.Name = string.match(ruta, "[^/]*$")
	s.Parent = donde
	return compilar(ruta, entorno(s))()
end

local function carpeta(nombre: string, visible: string)
	local f = nuevo("Folder")
	f.Name = visible
	for _, n in listar(nombre) do
		local m = nuevo("ModuleScript")
		m.Name = n
		m.pr.ruta = "reglas/" .. nombre .. "/" .. n
		m.Parent = f
	end
	return f
end

local osReglas = tclone(os)
osReglas.clock = function(): number
	return W.reloj
end

comun.require = W.requerir
comun.Enum = Enum
comun.task = task
comun.Vector3 = Vector3
comun.Vector2 = geo.Vector2
comun.CFrame = CFrame
comun.Color3 = Color3
comun.UDim = geo.UDim
comun.UDim2 = UDim2
comun.Instance = { new = nuevo }
comun.Random = Random
local function lista(...)
	return { ... }
end
comun.BrickColor = { new = lista }
comun.PhysicalProperties = { new = lista }
comun.NumberRange = { new = lista }
comun.NumberSequence = { new = lista }
comun.ColorSequence = { new = lista }
comun.os = osReglas
comun.warn = function(...)
	local partes = table.create(select("#", ...))
	for i = 1, select("#", ...) do
		partes[i] = tostring((select(i, ...)))
	end
	W.fallo(tconcat(partes, " "))
end
comun.game = {
	GameId = 0,
	GetService = function(_, n: string)
		return servicio(n)
	end,
	BindToClose = function() end,
}
comun.VizuzurAV = VizuzurAV

-- The world at load ----------------------------------------------------------------------

local espacio = servicio("Workspace")
W.espacio = espacio
espacio.pr.Gravity = 196.2
espacio.pr.CurrentCamera = nuevo("Camera")
comun.workspace = espacio

local entrada = servicio("UserInputService")
entrada.KeyboardEnabled = true
entrada.TouchEnabled = false

W.compartido = carpeta("shared", "Shared")
W.compartido.Parent = servicio("ReplicatedStorage")
W.servidor = carpeta("server", "Server")
W.cliente = carpeta("client", "Client")

return W
